// A VST 2 shared object whose editor opens in the host's X11 window: the
// adapter with the test parts and the knob editor.

#include "KnobEditor.h"
#include "lib/mppi/vst2linux/Vst2TestPlugin.h"

#include "mppi/vst2linux/Vst2LinuxPlugin.h"
#include "pengui/x11/WindowImpl.h"

namespace
{

plx_test::PartCount part_count;

class EditorPlugin : public mppi::Vst2LinuxPlugin
{
public:
	using Vst2LinuxPlugin::Vst2LinuxPlugin;
};

std::unique_ptr<pengui::Window> make_x11_window(pengui::Coord2D const& size)
{
	return std::make_unique<pengui::x11::WindowImpl>(size);
}

}  // namespace

extern "C" __attribute__((visibility("default")))
mppi::vst2::AEffect* VSTPluginMain(mppi::vst2::HostCallback host)
{
	// Declared outside the try block so that the catch can delete a half-initialised plug-in;
	// while it is still null, the delete does nothing.
	EditorPlugin* plugin_ptr = nullptr;
	try
	{
		plx_test::TestDsp* dsp_ptr = new plx_test::TestDsp(part_count);
		dsp_ptr->add_param("Cutoff", 20, 20000);
		plx_test::KnobEditor* gui_ptr = new plx_test::KnobEditor;
		mppi::BankManager bank(1);
		// The program takes its parameter count from the DSP part, so add_param() has to run
		// first; here the count is that of the single "Cutoff".
		bank[0].set_nbr_param(dsp_ptr->get_nbr_param());
		bank[0].set_name("Program A");
		plugin_ptr = new EditorPlugin(host, dsp_ptr, gui_ptr, nullptr, bank, mppi::PluginInfo::make_fcc("BPLK"),
		                              nullptr, &make_x11_window);
		// The editor gets its host here, before init() and set_default_state() can lead to
		// parameter traffic.
		gui_ptr->bind(*plugin_ptr);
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
