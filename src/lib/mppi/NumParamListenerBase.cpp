#include "mppi/NumParamListenerBase.h"
