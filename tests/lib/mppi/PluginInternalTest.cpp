/*
 * Checks that a PluginInternal numbers parameters in registration order and shares their
 * ownership, and that tempo objects and LFOs registered with it are reached through it, all tempo
 * objects reading one time unit.
 */
#include "mppi/LfoParamBase.h"
#include "mppi/ParamReserved.h"
#include "mppi/PluginInternal.h"
#include "mppi/TempoParamBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;

namespace
{

class TempoObj : public TempoParamBase
{
public:
	TempoObj(std::string const& name, PluginInternal const& pi, std::vector<std::string>& trace)
	:	_name(name), _pi(pi), _trace(trace) {}
	// Reads the tempo back from the shared unit, so the trace shows both the call order and that
	// the new tempo was in place before the update.
	void update_time() override { _trace.push_back(_name + " " + std::to_string(int(_pi.get_time_unit().get_tempo()))); }

	std::string _name;
	PluginInternal const& _pi;
	std::vector<std::string>& _trace;
};

class LfoObj : public LfoParamBase
{
public:
	void set_phase(float phase) override { _phase = phase; }
	double get_cur_phase() const override { return _phase; }
	double _phase = 0.0;
};

}  // namespace

TEST(PluginInternal, parameters_are_numbered_by_registration_and_owned)
{
	PluginInternal pi;
	EXPECT_EQ(0, pi.get_next_param_id());
	PluginInternal::ParamSPtr p0(new ParamReserved);
	PluginInternal::ParamSPtr p1(new ParamReserved);
	pi.register_param(p0);
	pi.register_param(p1);
	EXPECT_EQ(2, pi.get_next_param_id());
	EXPECT_EQ(p1.get(), &pi.use_param(1));
	// One reference is p0 itself, the other is held by pi.
	EXPECT_EQ(2, p0.get_count());
}

TEST(PluginInternal, one_shared_time_unit_and_tempo_objects_in_order)
{
	PluginInternal pi;
	std::vector<std::string> trace;
	TempoObj a("a", pi, trace);
	TempoObj b("b", pi, trace);
	pi.register_tempo(a);
	pi.register_tempo(b);
	EXPECT_EQ(&pi.get_time_unit(), &pi.get_time_unit());
	pi.get_time_unit().set_tempo(90.0);
	pi.update_tempo_obj();
	EXPECT_EQ((std::vector<std::string>{ "a 90", "b 90" }), trace);

	LfoObj lfo;
	pi.register_lfo(lfo);
	ASSERT_EQ(1, pi.get_nbr_lfo());
	// The LFO is registered by reference, so the phase set through pi shows up in the local
	// object.
	pi.use_lfo(0).set_phase(0.25f);
	EXPECT_EQ(0.25, lfo.get_cur_phase());
}
