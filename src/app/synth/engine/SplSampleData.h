#pragma once

#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/SplLoadMonoData.h"

// What the voices play: 8 mip levels of 16-bit samples with the guards the
// interpolators read around them.
typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SplSampleData;
typedef dsp::SplLoadMonoData<SplSampleData> SplSampleMonoData;
