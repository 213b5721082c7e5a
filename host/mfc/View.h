// CView: the MFC object of a window that shows a document (the drawing view of the CAD program).
#pragma once

#include "host/mfc/Wnd.h"

class CView : public CWnd {};
