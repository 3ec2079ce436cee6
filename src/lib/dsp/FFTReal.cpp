#include "dsp/FFTReal.h"

namespace dsp
{

template class FFTReal<float>;

}  // namespace dsp
