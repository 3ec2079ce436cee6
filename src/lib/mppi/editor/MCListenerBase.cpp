#include "mppi/editor/MCListenerBase.h"
