#include "dsp/KernelIsa.h"

namespace dsp
{

bool KernelIsa::_avx2_flag = false;

}  // namespace dsp
