// The first edition's plug-in.

#include "vst_exports.h"

#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JXVarnixGui.h"

mppi::vst2::AEffect* createAEffect(mppi::vst2::HostCallback audio_master)
{
	// Reached through VSTPluginMain, which has already returned null for a host version of 0.
	return mppi::vst2_main::create_aeffect<JXVarnixDsp, JXVarnixBkg, JXVarnixGui>(audio_master, make_entry_param());
}
