// The first edition's plug-in.

#include "vst_exports.h"

#include "synth/JXVarnixBkg.h"
#include "synth/JXVarnixDsp.h"
#include "synth/JXVarnixGui.h"

mppi::vst2::AEffect* createAEffect(mppi::vst2::HostCallback audio_master)
{
	return mppi::vst2_main::create_aeffect<JXVarnixDsp, JXVarnixBkg, JXVarnixGui>(audio_master, make_entry_param());
}
