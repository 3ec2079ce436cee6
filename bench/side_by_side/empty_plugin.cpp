// The host's floor for bench/side_by_side.sh: a synthesizer that does nothing,
// with an editor that opens, answers its size and draws nothing, so that what
// the render host itself costs with an editor open and silent audio running
// can be printed beside the plug-in's figures.
//   g++ -shared -fPIC -I src/lib -o empty.so empty_plugin.cpp

#include "mppi/vst2linux/AEffect.h"
#include "mppi/vst2linux/ERect.h"
#include "mppi/vst2linux/EffOpcode.h"

#include <cstring>

namespace
{

using namespace mppi::vst2;

ERect editor_rect { 0, 0, 480, 640 };

intptr_t dispatch(AEffect* /*effect*/, int32_t opcode, int32_t /*index*/, intptr_t /*value*/, void* ptr, float /*opt*/)
{
	switch (opcode)
	{
	case EffOpcode_EDIT_GET_RECT:
		*static_cast<ERect**>(ptr) = &editor_rect;
		return 1;
	case EffOpcode_EDIT_OPEN:
		return 1;
	case EffOpcode_GET_VST_VERSION:
		return vst_version;
	case EffOpcode_GET_PLUG_CATEGORY:
		return PlugCategory_SYNTH;
	default:
		return 0;
	}
}

void process_replacing(AEffect* /*effect*/, float** /*inputs*/, float** outputs, int32_t nbr_spl)
{
	for (int c = 0; c < 2; ++c)
	{
		std::memset(outputs[c], 0, sizeof(float) * std::size_t(nbr_spl));
	}
}

void set_parameter(AEffect* /*effect*/, int32_t /*index*/, float /*val*/) {}
float get_parameter(AEffect* /*effect*/, int32_t /*index*/) { return 0; }

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(HostCallback /*host*/)
{
	static AEffect effect {};
	effect.magic = effect_magic;
	effect.dispatcher = dispatch;
	effect.setParameter = set_parameter;
	effect.getParameter = get_parameter;
	effect.numOutputs = 2;
	effect.flags = EffFlag_HAS_EDITOR | EffFlag_CAN_REPLACING | EffFlag_IS_SYNTH;
	effect.uniqueID = 0x456d7074;
	effect.version = 1;
	effect.processReplacing = process_replacing;
	return &effect;
}
