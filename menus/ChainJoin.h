// Joining two chains and taking another chain's properties (MyFuncDimJoin).
#pragma once

class QBdim;

// Item 32795: the picked chain's measured points (with their texts, appended texts and flags)
// join this chain and the picked chain is erased; item 32799: this chain takes the picked
// chain's options. `chain` is open for read and stays open.
void MyFuncDimJoin(int item, QBdim* chain);
