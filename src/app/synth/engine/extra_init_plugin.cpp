#include "mppi/vst2linux/main_vst2linux.h"

#include "synth/effects/CpuOpt.h"

// The block-mixing primitives are filled once per process.
void mppi::extra_init_plugin()
{
	CpuOpt::setup();
}
