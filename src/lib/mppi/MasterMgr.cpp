#include "mppi/MasterMgr.h"
