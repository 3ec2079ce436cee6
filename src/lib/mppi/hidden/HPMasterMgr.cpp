#include "mppi/hidden/HPMasterMgr.h"
