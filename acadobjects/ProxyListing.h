// The command that lists the proxy entities of a drawing: objects of classes that no loaded
// module provides.
#pragma once

// Asks for proxy entities and prints each one's original DXF and class name and its own class;
// prints their number. Nothing is changed. Returns the number listed.
int ProxyAcad2Zenkora();
