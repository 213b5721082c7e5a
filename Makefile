# Zenkora: top-level entry points. Every target sets up what it needs on a fresh Debian machine.
#   make demo   - build and run the example script (transcript on stdout, outputs in out/)
#   make test   - build everything with AddressSanitizer/UBSan and run the whole test suite
#   make bench  - build an optimised tree and run the benchmarks (BENCH_ARGS go to each program)
#   make workbench - build and start the browser workbench (prints its address; files in out/workbench)
#   make fuzz   - build the drawing-file, DXF, script and INI fuzz targets with clang and run each for FUZZ_SECONDS

BUILD     ?= build
BENCHDIR  ?= build-bench
FUZZDIR   ?= build-fuzz
FUZZ_SECONDS ?= 60
BENCH_ARGS ?=
WORKBENCH_PORT ?= 8150
LAUNCHER  := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Build trees in other folders of the same checkout share ccache's objects.
# (debug builds would otherwise hash the build folder into every key).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := cmake g++ make ninja-build libgtest-dev libgmock-dev libbenchmark-dev python3 python3-ezdxf librecad-data \
             libfreetype-dev fonts-osifont libcairo2-dev poppler-utils librsvg2-bin \
             libcpp-httplib-dev nlohmann-json3-dev chromium chromium-driver python3-selenium

.PHONY: all setup configure build demo test bench fuzz workbench clean

all: build

setup:
	@sh cmake/setup-packages.sh $(PACKAGES)

configure: setup
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug $(LAUNCHER) -DZENKORA_SANITIZE=ON; fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@mkdir -p out
	sh examples/run-demo.sh $(BUILD)/bin

workbench: build
	@mkdir -p out/workbench
	$(BUILD)/bin/zhost --serve $(WORKBENCH_PORT) --workbench out/workbench

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	@# Configured every time: a tree left with other options (tests on, say) is set back to these.
	cmake -S . -B $(BENCHDIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) \
	  -DZENKORA_SANITIZE=OFF -DZENKORA_TESTS=OFF -DZENKORA_BENCH=ON
	cmake --build $(BENCHDIR) -j $(JOBS)
	sh bench/run-all.sh $(BENCHDIR)/bin $(BENCH_ARGS)

# New inputs the fuzzers find collect in $(FUZZDIR)/corpus, dxf-corpus, script-corpus and ini-corpus;
# crashes go to $(FUZZDIR)/artifacts/, dxf-artifacts/, script-artifacts/ and ini-artifacts/ (copy each
# into the matching tests/fuzz/*corpus-regressions/ folder once it is fixed).
fuzz:
	@sh cmake/setup-packages.sh cmake make ninja-build clang libclang-rt-14-dev
	@if [ ! -f $(FUZZDIR)/build.ninja ]; then \
	  cmake -S . -B $(FUZZDIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(LAUNCHER) \
	    -DZENKORA_FUZZ=ON -DZENKORA_SANITIZE=OFF -DZENKORA_TESTS=OFF -DZENKORA_BENCH=OFF; fi
	cmake --build $(FUZZDIR) -j $(JOBS) --target drawing_file_fuzz dxf_read_fuzz script_fuzz ini_read_fuzz
	@mkdir -p $(FUZZDIR)/corpus $(FUZZDIR)/artifacts $(FUZZDIR)/dxf-corpus $(FUZZDIR)/dxf-artifacts \
	  $(FUZZDIR)/script-corpus $(FUZZDIR)/script-artifacts $(FUZZDIR)/ini-corpus $(FUZZDIR)/ini-artifacts
	cp tests/fuzz/seeds/* $(FUZZDIR)/corpus/
	find tests/fuzz/corpus-regressions -type f ! -name README.md -exec cp {} $(FUZZDIR)/corpus/ \;
	ASAN_OPTIONS=detect_leaks=1 $(FUZZDIR)/bin/drawing_file_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -rss_limit_mb=2048 -artifact_prefix=$(FUZZDIR)/artifacts/ $(FUZZDIR)/corpus
	cp tests/fuzz/dxf-seeds/* $(FUZZDIR)/dxf-corpus/
	find tests/fuzz/dxf-corpus-regressions -type f ! -name README.md -exec cp {} $(FUZZDIR)/dxf-corpus/ \;
	ASAN_OPTIONS=detect_leaks=1 $(FUZZDIR)/bin/dxf_read_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -rss_limit_mb=2048 -dict=tests/fuzz/dxf.dict -artifact_prefix=$(FUZZDIR)/dxf-artifacts/ $(FUZZDIR)/dxf-corpus
	cp tests/fuzz/script-seeds/* $(FUZZDIR)/script-corpus/
	find tests/fuzz/script-corpus-regressions -type f ! -name README.md -exec cp {} $(FUZZDIR)/script-corpus/ \;
	ASAN_OPTIONS=detect_leaks=1 $(FUZZDIR)/bin/script_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -rss_limit_mb=2048 -artifact_prefix=$(FUZZDIR)/script-artifacts/ $(FUZZDIR)/script-corpus
	cp tests/fuzz/ini-seeds/* $(FUZZDIR)/ini-corpus/
	find tests/fuzz/ini-corpus-regressions -type f ! -name README.md -exec cp {} $(FUZZDIR)/ini-corpus/ \;
	ASAN_OPTIONS=detect_leaks=1 $(FUZZDIR)/bin/ini_read_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -rss_limit_mb=2048 -dict=tests/fuzz/ini.dict -artifact_prefix=$(FUZZDIR)/ini-artifacts/ $(FUZZDIR)/ini-corpus

clean:
	rm -rf $(BUILD) $(BENCHDIR) $(FUZZDIR) out
