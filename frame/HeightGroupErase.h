// Height-mark groups kept whole when a section mark is erased: an erased group base takes its
// members with it, and a base whose last member is erased goes too. Each says so in a message box.
#pragma once

class QBdimHeight;

// After `mark` (a section mark or group base, already erased and open for notify) was erased.
void KeepHeightGroupAfterErase(const QBdimHeight* mark);
