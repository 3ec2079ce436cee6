// A VST 2 shared object built from the adapter with the test parts, so the
// render host can load the adapter as any host would.

#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

namespace
{

plx_test::PartCount part_count;

}  // namespace

extern "C" __attribute__((visibility("default")))
mppi::vst2::AEffect* VSTPluginMain(mppi::vst2::HostCallback host)
{
	plx_test::TestPlugin* plugin_ptr = nullptr;
	try
	{
		plx_test::TestDsp* dsp_ptr = new plx_test::TestDsp(part_count);
		dsp_ptr->add_param("Cutoff", 20, 20000);
		dsp_ptr->add_param("Mode", 0, 3, true);
		mppi::BankManager bank(2);
		for (int p = 0; p < bank.get_nbr_prog(); ++p)
		{
			bank[p].set_nbr_param(dsp_ptr->get_nbr_param());
			bank[p].set_name(std::string("Program ") + char('A' + p));
		}
		plugin_ptr = new plx_test::TestPlugin(host, dsp_ptr, nullptr, bank);
		plugin_ptr->init();
		plugin_ptr->set_default_state();
		return plugin_ptr->getAeffect();
	}
	catch (...)
	{
		delete plugin_ptr;
		return nullptr;
	}
}
