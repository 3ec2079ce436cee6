#include "mppi/MPCSelMode.h"
