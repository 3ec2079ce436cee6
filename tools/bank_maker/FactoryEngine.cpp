/*
 * Runs the synthesizer engine without a host. open() builds a scratch bundle on disk, points the
 * process-wide path singletons at it, then creates the two engine objects and links them to each
 * other. find_param() and the accessors dereference those objects, so open() has to come first.
 */
#include "FactoryEngine.h"

#include "synth/effects/CpuOpt.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace bank_maker
{

// _dsp goes first, while the _bkg it was given still exists; _bkg itself is released after this
// body, as a member.
FactoryEngine::~FactoryEngine()
{
	if (_dsp)
	{
		_dsp->restore();
		_dsp.reset();
	}
	if (! _scratch_dir.empty())
	{
		// With an error_code, a failed removal is reported in ec instead of being thrown out of
		// the destructor.
		std::error_code ec;
		std::filesystem::remove_all(_scratch_dir, ec);
	}
}

int FactoryEngine::open()
{
	namespace fs = std::filesystem;
	std::error_code ec;
	// The process id keeps apart the folders of two runs at the same time.
	_scratch_dir = (fs::temp_directory_path(ec) / ("plx_bank_maker_" + std::to_string(::getpid()))).string();
	const fs::path bundle = fs::path(_scratch_dir) / "Plexivo.vst";
	const fs::path btpb = bundle / "Contents" / "Resources" / "btpb";
	fs::create_directories(btpb, ec);
	if (ec)
	{
		return -1;
	}
	// The root needs a default bank to start; its content does not matter here.
	mppi::BankManager placeholder;
	const int ret_val = mppi::BtpbFileOp::save_bank((btpb / "default_preset_bank.btpb").c_str(), placeholder);
	if (ret_val != 0)
	{
		return ret_val;
	}
	sys::VarMac::use_instance().set_plugin_path(bundle.string());
	sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);

	CpuOpt::setup();
	_bkg.reset(new JXVarnixBkg);
	_dsp.reset(new JXVarnixDsp);
	_dsp->set_bkg(*_bkg);
	_bkg->set_dsp(*_dsp);
	const int init_ret = _dsp->init();
	if (init_ret != 0)
	{
		return init_ret;
	}
	_dsp->set_default_state();
	return 0;
}

// Linear search for the exact name, case included; the lowest index wins if two parameters share
// one.
int FactoryEngine::find_param(std::string const& name) const
{
	for (int i = 0; i < _dsp->get_nbr_param(); ++i)
	{
		char name_0[256];
		_dsp->get_param_ref(i).get_name(name_0, sizeof(name_0));
		if (name == name_0)
		{
			return i;
		}
	}
	return -1;
}

}  // namespace bank_maker
