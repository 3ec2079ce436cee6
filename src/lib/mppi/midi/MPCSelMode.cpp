#include "mppi/midi/MPCSelMode.h"
