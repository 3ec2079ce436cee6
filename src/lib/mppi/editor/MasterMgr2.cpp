#include "mppi/editor/MasterMgr2.h"
