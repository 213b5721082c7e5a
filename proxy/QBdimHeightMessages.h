// String resources of the height mark's own messages (message boxes, command-line errors and the
// listing lines).
#pragma once

const unsigned IDS_HDIM_INIT_NO_PALETTE = 33100;        // "QBdimHeight::Initialize: !dlgMyApp"
const unsigned IDS_HDIM_DIMMOVED_PROBLEM = 33101;       // "DimMoved - ANY PROBLEM"
const unsigned IDS_HDIM_ARRAYDIMS_PROBLEM = 33102;      // "GetArrayDims - ANY PROBLEM"
const unsigned IDS_HDIM_INITPOINTTEXT_PROBLEM = 33103;  // "Any problem on InitPointText..."
const unsigned IDS_HDIM_MODIFIED_ERROR = 33104;         // "\n ERROR on modified..."
const unsigned IDS_HDIM_PROJECTION_ERROR = 33105;       // " PointProjection-ERROR "
const unsigned IDS_HDIM_WORLDDRAW_ERROR = 33106;        // "\n !!Error on worldDraw "
const unsigned IDS_HDIM_LIST_VERSION = 33107;           // "\n Ver=%d "
const unsigned IDS_HDIM_LIST_VALUE1 = 33108;            // "\n 1: %f "
const unsigned IDS_HDIM_LIST_VALUE2 = 33109;            // "\n 2: %f "
const unsigned IDS_HDIM_NO_BLOCK_TABLE = 33110;         // "\nCannot get block table."
