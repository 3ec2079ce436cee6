#pragma once

#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"

#include <memory>
#include <string>

namespace bank_maker
{

// The engine in its default state, as a plug-in instance has it, without a
// host: built over a scratch bundle that holds a placeholder default bank.
class FactoryEngine
{
public:
	FactoryEngine() = default;
	~FactoryEngine();
	FactoryEngine(FactoryEngine const&) = delete;
	FactoryEngine& operator=(FactoryEngine const&) = delete;

	// 0, or the first failing step's code.
	int open();
	JXVarnixDsp& dsp() { return *_dsp; }
	JXVarnixBkg& bkg() { return *_bkg; }
	// Index of the parameter with that name, -1 when none.
	int find_param(std::string const& name) const;
	// The sample key the plug-in makes for a path.
	long make_key(std::string const& path) { return _bkg->make_key(path.c_str(), 0); }

private:
	std::string _scratch_dir;
	std::unique_ptr<JXVarnixBkg> _bkg;
	std::unique_ptr<JXVarnixDsp> _dsp;
};

}  // namespace bank_maker
