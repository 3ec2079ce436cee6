#include "mppi/MasterMgr2.h"
