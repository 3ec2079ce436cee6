#include "mppi/editor/MasterMgr.h"
