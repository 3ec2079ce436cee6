#include "mppi/NumParamListener.h"
