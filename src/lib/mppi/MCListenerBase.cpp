#include "mppi/MCListenerBase.h"
