"""Drives the workbench in headless Chromium as a person would: walls by clicks, a horizontal
chain with the dimension line dragged, the palette's text height and "Aktualisieren", the
chain's context menu, a dialog cancelled, the drawing saved and plotted to PDF. Then the session's recorded
script is replayed by zhost alone and both drawings are kept for the caller to compare.

usage: workbench_browser.py ZHOST FOLDER
       workbench_browser.py ZHOST FOLDER --screenshot PNG   (the README's picture: the example
                            plan of examples/chains.scr with the palette and a chain's menu open)
Writes in FOLDER: downloaded.dwg, session.scr, replay/plan.dwg, transcript.txt.
Exit status 77 when Chromium cannot start (the test is then skipped), 0 when every step ran."""

import math
import os
import shutil
import subprocess
import sys
import time
import urllib.request

try:
    from selenium import webdriver
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.chrome.service import Service
except ImportError as e:
    print("selenium cannot be imported:", e)
    sys.exit(77)

SKIP = 77


def wait(what, check, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class Bench:
    def __init__(self, driver, base, token):
        self.d, self.base, self.token = driver, base, token

    def state(self, key):
        return self.d.execute_script("return workbench.state()[arguments[0]]", key)

    def transcript(self):
        return self.d.execute_script("return workbench.state().transcript") or ""

    def wait_prompt(self, part):
        wait("the prompt " + repr(part), lambda: part in (self.state("prompt") or ""))

    def wait_mode(self, mode):
        wait("mode " + mode, lambda: self.state("mode") == mode)

    def type(self, line):
        box = self.d.find_element(By.ID, "input")
        box.send_keys(line + Keys.ENTER)

    def at(self, x, y):
        view = self.d.find_element(By.ID, "view")
        sx, sy = self.d.execute_script("return workbench.toScreen(arguments[0], arguments[1])", x, y)
        return (view, math.floor(sx - view.size["width"] / 2) - self.error[0],
                math.floor(sy - view.size["height"] / 2) - self.error[1])

    error = (0, 0)

    def calibrate(self):
        """Where the pointer lands for an offset from the view's centre, against where the page
        puts it: the difference is taken off every later offset, so clicks hit exact points."""
        view, dx, dy = self.at(100, 100)
        ActionChains(self.d).move_to_element_with_offset(view, dx, dy).perform()
        text = wait("the cursor's coordinates", lambda: self.d.find_element(By.ID, "coords").text)
        x, y = (float(v) for v in text.split(","))
        sx, sy = self.d.execute_script("return workbench.toScreen(arguments[0], arguments[1])", x, y)
        ex, ey = self.d.execute_script("return workbench.toScreen(100, 100)")
        self.error = (round(sx - ex), round(sy - ey))

    def click(self, x, y, right=False):
        view, dx, dy = self.at(x, y)
        chain = ActionChains(self.d).move_to_element_with_offset(view, dx, dy)
        (chain.context_click() if right else chain.click()).perform()

    def move(self, x, y):
        view, dx, dy = self.at(x, y)
        ActionChains(self.d).move_to_element_with_offset(view, dx, dy).perform()

    def dialog(self, dialog_id):
        return wait("dialog %d" % dialog_id,
                    lambda: next((d for d in self.d.find_elements(By.CSS_SELECTOR, "[data-dialog='%d']" % dialog_id)), None))

    def control(self, dialog_id, control_id):
        return self.dialog(dialog_id).find_element(By.CSS_SELECTOR, "[data-ctl='%d']" % control_id)

    def fetch(self, path):
        sep = "&" if "?" in path else "?"
        with urllib.request.urlopen(self.base + path + sep + "t=" + self.token) as r:
            return r.read()


def start_chromium():
    options = webdriver.ChromeOptions()
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--window-size=1400,1000"):
        options.add_argument(arg)
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def take_screenshot(driver, b, path):
    wait("the example plan", lambda: "600,300" in b.transcript(), 120)
    b.wait_prompt("Command:")
    driver.find_element(By.ID, "extents").click()
    b.dialog(129)
    b.click(600, -150, right=True)
    wait("the chain menu", lambda: driver.find_element(By.ID, "menu").is_displayed())
    time.sleep(0.5)
    driver.save_screenshot(path)
    return 0


def main():
    zhost, folder = sys.argv[1], sys.argv[2]
    screenshot = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--screenshot" else None
    os.makedirs(folder, exist_ok=True)
    try:
        driver = start_chromium()
    except Exception as e:  # Chromium or its driver cannot start here
        print("Chromium cannot start:", e)
        return SKIP
    out = open(os.path.join(folder, "transcript.txt"), "wb")
    first = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../examples/chains.scr")] if screenshot else []
    server = subprocess.Popen([zhost, "--serve", "0", "--workbench", os.path.join(folder, "bench"),
                               "--appdata", os.path.join(folder, "appdata")] + first,
                              stdout=out, stderr=subprocess.STDOUT)
    try:
        def address():
            with open(os.path.join(folder, "transcript.txt"), "rb") as f:
                for line in f.read().decode("utf-8", "replace").splitlines():
                    if line.startswith("Workbench: "):
                        return line[len("Workbench: "):]
            if server.poll() is not None:
                raise AssertionError("zhost ended before serving")
            return None
        url = wait("the workbench's address", address)
        base, token = url.split("/?t=")
        driver.get(url)
        wait("the page", lambda: driver.execute_script("return document.body.dataset.ready") == "1")
        b = Bench(driver, base, token)
        if screenshot:
            return take_screenshot(driver, b, screenshot)
        driver.execute_script("workbench.setView(0.5, 100, 600)")
        b.calibrate()

        # The palette, docked.
        b.type("QTRV_Zenkora")
        b.dialog(129)

        # Walls by clicks.
        b.type("LINE")
        b.wait_prompt("first point")
        for x, y in ((0, 0), (800, 0), (800, 400), (0, 400), (0, 0)):
            b.click(x, y)
            time.sleep(0.15)
        b.type("")
        b.wait_prompt("Command:")
        # The four walls are drawn in the view, each entity a group of its primitives.
        wait("the walls in the view", lambda: len(driver.find_elements(By.CSS_SELECTOR, "#ents > g polyline")) == 4)

        # A horizontal chain: two points, the dimension line dragged into place, one more point.
        b.type("QTRV_Hdim")
        time.sleep(0.3)
        b.click(0, 0)
        time.sleep(0.3)
        b.click(400, 0)
        b.wait_mode("drag")
        for y in (-40, -80, -120, -150):
            b.move(200, y)
            time.sleep(0.25)
        wait("the dragged dimension line", lambda: b.state("jig"))
        b.click(200, -150)
        time.sleep(0.3)
        b.click(800, 0)
        time.sleep(0.3)
        b.type("")
        b.wait_prompt("Command:")
        wait("the chain in the view, its texts shown", lambda: driver.find_elements(By.CSS_SELECTOR, "#ents > g text"))
        assert len(driver.find_elements(By.CSS_SELECTOR, "#ents > g")) == 5, "walls and one chain"
        assert not driver.find_elements(By.CSS_SELECTOR, "#jig *"), "the dragged line is gone once placed"

        # The palette's text height, then "Aktualisieren" on the chain.
        height = b.control(129, 1018)
        height.send_keys(Keys.CONTROL, "a")
        height.send_keys("35" + Keys.ENTER)
        wait("the new text height", lambda: "%dialog 129 set 1018 35" in driver.execute_script("return workbench.sent"))
        time.sleep(0.3)
        b.control(129, 1023).click()
        time.sleep(0.5)
        b.click(200, -150)
        time.sleep(0.3)
        b.type("")
        b.wait_prompt("Command:")

        # The chain's context menu: add a point.
        b.click(200, -150, right=True)
        menu = wait("the chain menu", lambda: driver.find_element(By.ID, "menu").is_displayed())
        driver.find_element(By.CSS_SELECTOR, "#menu [data-item='32798']").click()
        time.sleep(0.5)
        b.click(600, 0)
        time.sleep(0.3)
        b.type("")
        b.wait_prompt("Command:")

        # A dialog from the palette's menu bar, cancelled.
        palette = b.dialog(129)
        palette.find_element(By.CSS_SELECTOR, ".menubar .head").click()
        palette.find_element(By.CSS_SELECTOR, ".menubar [data-item='32788']").click()
        b.control(151, 2).click()
        wait("the dialog to close", lambda: not driver.find_elements(By.CSS_SELECTOR, "[data-dialog='151']"))
        b.wait_prompt("Command:")

        # Save through the page.
        driver.find_element(By.ID, "save").click()
        alert = wait("the file name question", lambda: driver.switch_to.alert)
        alert.send_keys("plan.dwg")
        alert.accept()
        wait("the saved drawing", lambda: "plan.dwg" in (b.state("files") or []))
        b.wait_prompt("Command:")

        # Plotted to PDF through the page: the sheet appears among the files.
        driver.find_element(By.ID, "pdf").click()
        alert = wait("the plot file name question", lambda: driver.switch_to.alert)
        alert.send_keys("plan.pdf")
        alert.accept()
        wait("the plotted sheet", lambda: "plan.pdf" in (b.state("files") or []))
        b.wait_prompt("Command:")
        if not b.fetch("/files/plan.pdf").startswith(b"%PDF"):
            print("the plotted sheet is no PDF", file=sys.stderr)
            return 1

        with open(os.path.join(folder, "downloaded.dwg"), "wb") as f:
            f.write(b.fetch("/files/plan.dwg"))
        session = b.fetch("/script")
        with open(os.path.join(folder, "session.scr"), "wb") as f:
            f.write(session)
        b.type("QUIT")
        server.wait(timeout=30)
    finally:
        driver.quit()
        if server.poll() is None:
            server.kill()
        out.close()

    # The recorded session replayed without a browser, in a folder of its own.
    # The drawing names the settings file it was made with: the replay starts from the same
    # (fresh) application-data folder.
    replay = os.path.join(folder, "replay")
    os.makedirs(replay, exist_ok=True)
    shutil.rmtree(os.path.join(folder, "appdata"))
    run = subprocess.run([zhost, "--appdata", os.path.join(folder, "appdata"), os.path.join(folder, "session.scr")],
                         cwd=replay, capture_output=True)
    with open(os.path.join(folder, "replay-transcript.txt"), "wb") as f:
        f.write(run.stdout + run.stderr)
    return 0 if run.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
