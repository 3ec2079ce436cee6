#include "mppi/editor/NumParamListener.h"
