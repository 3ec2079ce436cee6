/*
 * Exercises the registry where a plug-in's parameters, LFOs and tempo-dependent objects are
 * enrolled. Parameters get their index from the order of registration, and lookups, the MIDI view
 * and program snapshots all use that index. Small stubs write to a shared trace or expose a phase,
 * which shows that the registry reaches the registered objects themselves and in order. A restore
 * empties the lists but leaves the shared time unit alone.
 */
#include "mppi/modulation/FullLfoParamBase.h"
#include "mppi/modulation/LfoParamBase.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/host/PropName.h"
#include "mppi/params/TempoParamBase.h"

#include "lib/mppi/support/DspStub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;

namespace
{

// Traces its name and the tempo it finds in the registry when updated, which proves both the call
// order and that the new tempo is already visible. It holds references, so the registry and the
// trace must outlive it.
class TempoObj : public TempoParamBase
{
public:
	TempoObj(std::string const& name, PluginInternal const& pi, std::vector<std::string>& trace)
	:	_name(name), _pi(pi), _trace(trace) {}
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
	double get_start_phase() const override { return _phase; }
	double _phase = 0.0;
};

// The registry as the DSP root mixes it in.
class Registry : public PluginInternal, public plx_test::DspStub
{
public:
	// Comparing through std::string matches the text, not the pointer; other property names give
	// an empty string.
	std::string get_string_property(const char* name_0) const override
	{
		return (std::string(name_0) == prop_name::PLUGIN_NAME) ? "Plexivo" : "";
	}

protected:
	// Forwards explicitly to the registry's version, so a snapshot is filled from the registered
	// parameters.
	void do_get_program_parameters(ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }
};

class MidiParam : public MidiModParam
{
public:
	// Writes an empty string, and only if there is room for the terminator; with len 0 the buffer
	// is untouched.
	void get_name(char* buf, long len) const override { if (len > 0) { buf[0] = '\0'; } }
	void get_unit(char* buf, long len) const override { if (len > 0) { buf[0] = '\0'; } }
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_print_val(char* buf, long len, double) const override { get_name(buf, len); }
	double do_scan_val(const char*, bool&) const override { return 0; }
};

class TempoLfo : public FullLfoParamBase
{
public:
	TempoLfo(std::string& trace, char id) : _trace(trace), _id(id) {}
	void update_tempo() override { _trace += _id; }
	std::string& _trace;
	char _id;
};

}  // namespace

TEST(PluginInternal, parameters_are_numbered_by_registration_and_owned)
{
	Registry pi;
	EXPECT_EQ(0, pi.get_next_param_id());
	PluginInternal::ParamSPtr p0(new ParamReserved);
	PluginInternal::ParamSPtr p1(new ParamReserved);
	pi.register_param(p0);
	pi.register_param(p1);
	EXPECT_EQ(2, pi.get_next_param_id());
	EXPECT_EQ(p1.get(), &pi.use_param(1));
	// One reference is held by p0 and one by the registry.
	EXPECT_EQ(2, p0.get_count());
}

TEST(PluginInternal, one_shared_time_unit_and_tempo_objects_in_order)
{
	Registry pi;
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
	// Set through the registry and read from the object: the registry refers to lfo itself, not to
	// a copy.
	pi.use_lfo(0).set_phase(0.25f);
	EXPECT_EQ(0.25, lfo.get_cur_phase());
}

TEST(PluginInternal, first_parameter_gets_index_0_and_restore_starts_over)
{
	Registry pi;
	pi.register_param(PluginInternal::ParamSPtr(new ParamReserved));
	EXPECT_EQ(1, pi.get_next_param_id());

	PluginInternal::ParamSPtr kept(new ParamReserved);
	pi.register_param(kept);
	LfoObj lfo;
	pi.register_lfo(lfo);
	pi.get_time_unit().set_tempo(90.0);
	pi.restore_plugin_internal();
	EXPECT_EQ(0, pi.get_next_param_id());
	EXPECT_EQ(0, pi.get_nbr_lfo());
	// Back to one reference: the restore released the registry's share, so only this test still
	// owns the parameter.
	EXPECT_EQ(1, kept.get_count());
	EXPECT_EQ(90.0, pi.get_time_unit().get_tempo());

	PluginInternal::ParamSPtr again(new ParamReserved);
	pi.register_param(again);
	EXPECT_EQ(again.get(), &pi.use_param(0));
}

TEST(PluginInternal, midi_view_list_stays_index_aligned)
{
	Registry pi;
	// The raw pointer is kept for comparison only; ownership passes to the shared pointer at
	// registration.
	MidiParam* midi_ptr = new MidiParam;
	pi.register_param(PluginInternal::ParamSPtr(new ParamReserved));
	pi.register_param(PluginInternal::ParamSPtr(midi_ptr));
	pi.register_param(PluginInternal::ParamSPtr(new ParamReserved));
	// Parameters of other kinds leave a null entry, so one index serves both use_param() and
	// use_midi_mod_param(). Callers must check for null.
	EXPECT_EQ(nullptr, pi.use_midi_mod_param(0));
	EXPECT_EQ(midi_ptr, pi.use_midi_mod_param(1));
	EXPECT_EQ(nullptr, pi.use_midi_mod_param(2));
	EXPECT_EQ(static_cast<NormalizedParamInterface*>(midi_ptr), &pi.use_param(1));
}

TEST(PluginInternal, program_parameters_follow_the_registered_count)
{
	Registry pi;
	for (int i = 0; i < 3; ++i)
	{
		PluginInternal::ParamSPtr p(new ParamReserved);
		// Gives 0.25, 0.5 and 0.75, which a float holds exactly, so the checks below can use
		// equality.
		p->set_norm_val(float(i + 1) / 4);
		pi.register_param(p);
	}
	ProgramSlot prog;
	prog.set_name("Kept");
	prog.set_flags(3);
	prog.set_extra_byte_size(2);
	// Deliberately wrong: the snapshot must shrink the slot from 5 to 3 values, and further down
	// grow it from 1 to 3, without touching name, flags or extra bytes.
	prog.set_nbr_param(5);
	pi.get_program_parameters(prog);
	ASSERT_EQ(3, prog.get_nbr_param());
	EXPECT_EQ(0.25f, prog.get_param(0));
	EXPECT_EQ(0.75f, prog.get_param(2));
	EXPECT_STREQ("Kept", prog.get_name());
	EXPECT_EQ(3L, prog.get_flags());
	EXPECT_EQ(2L, prog.get_extra_byte_size());

	prog.set_nbr_param(1);
	pi.get_program_parameters(prog);
	EXPECT_EQ(3, prog.get_nbr_param());
	EXPECT_EQ(0.5f, prog.get_param(1));
}

TEST(PluginInternal, time_unit_starts_in_milliseconds_at_120)
{
	Registry pi;
	EXPECT_EQ(TimeUnit::UnitType_MS, pi.get_time_unit().get_unit());
	EXPECT_EQ(120.0, pi.get_time_unit().get_tempo());
}

TEST(PluginInternal, preference_path_and_tempo_lfos)
{
	Registry pi;
	EXPECT_EQ("Brantel/Plexivo", pi.get_pref_path());

	std::string trace;
	TempoLfo a(trace, 'a');
	TempoLfo b(trace, 'b');
	pi.register_lfo(a);
	pi.register_lfo(b);
	pi.update_tempo_lfos();
	EXPECT_EQ("ab", trace);
	// LFOs of this kind are updated by update_tempo_lfos() but do not count in get_nbr_lfo().
	EXPECT_EQ(0, pi.get_nbr_lfo());
}
