#include "mppi/HPMasterMgr.h"
