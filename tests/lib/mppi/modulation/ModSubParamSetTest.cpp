#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/ModSubParamSet.h"
#include "mppi/params/NormalizedParamInterface.h"

#include "lib/mppi/support/RegistryStub.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace mppi;

namespace
{

// Makes a modulator with all its settings in the registry, and lets it go
// at once; the settings stay in the registry.
struct Case
{
	const char* name;
	std::function<void(PluginInternal&)> make_and_drop;
};

}  // namespace

// A setting that outlives its modulator (the registry holds it; the editor
// or a program may still set it) tells nobody rather than the dead modulator.
TEST(ModSubParamSet, settings_outliving_their_modulator_tell_nobody)
{
	const Case cases[] = {
		{ "lfo", [] (PluginInternal& reg) {
			auto lfo = std::make_unique<LfoModWrapper>();
			lfo->init("Cutoff", LfoModWrapper::Flags_SH | LfoModWrapper::Flags_SMOOTH | LfoModWrapper::Flags_RESYNC | LfoModWrapper::Flags_FADE_IN, reg, 3);
		} },
		{ "envelope", [] (PluginInternal& reg) {
			auto env = std::make_unique<AdsrModWrapper>();
			env->init("Cutoff", reg, 3, true);
		} },
	};
	for (Case const& c : cases)
	{
		plx_test::RegistryStub reg;
		c.make_and_drop(reg);
		ASSERT_GT(reg.get_next_param_id(), 0) << c.name;
		for (int i = 0; i < reg.get_next_param_id(); ++i)
		{
			NormalizedParamInterface& p = reg.use_param(i);
			EXPECT_EQ(nullptr, p.get_observer()) << c.name << " " << i;
			p.set_val(p.get_val());
		}
	}
}

// A setting another modulator observes by then is left to it.
TEST(ModSubParamSet, a_setting_observed_by_another_is_left_alone)
{
	class Obs : public NotifiedInterface
	{
	public:
		void notify(NotifierInterface&) override { ++_nbr; }
		int _nbr = 0;
	};
	plx_test::RegistryStub reg;
	Obs other;
	auto lfo = std::make_unique<LfoModWrapper>();
	lfo->init("Cutoff", 0, reg, 3);
	reg.use_param(0).set_observer(&other);
	lfo.reset();
	EXPECT_EQ(&other, reg.use_param(0).get_observer());
	EXPECT_EQ(nullptr, reg.use_param(1).get_observer());
	reg.use_param(0).set_val(reg.use_param(0).get_val());
	EXPECT_EQ(1, other._nbr);
}
