/*
 * Gives tests a complete DSP part to derive from, so they override only the operations they use.
 * Commands do nothing, counts are zero and getters returning a pointer answer null. Settings,
 * parameters and the converter are returned by reference and have no neutral object to stand for
 * them, so asking for one throws std::logic_error.
 */
#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/host/PinProperty.h"

#include <stdexcept>
#include <string>

namespace plx_test
{

// A DSP part that answers every operation with a neutral value, for tests
// that need only a few of them. Virtual base, like the real DSP root's.
class DspStub : public virtual mppi::DspInterface
{
public:
	int init() override { return 0; }
	void set_default_state() override {}
	void restore() override {}
	mppi::HostDspInterface* get_host() const override { return nullptr; }
	// The host is dropped, so get_host still answers null after this call.
	void set_host(mppi::HostDspInterface&) override {}
	mppi::GuiInterface* get_gui() const override { return nullptr; }
	void set_gui(mppi::GuiInterface&) override {}
	mppi::SettingMgr& use_settings() override { throw std::logic_error("no settings"); }
	mppi::SettingMgr const& use_settings() const override { throw std::logic_error("no settings"); }
	int get_nbr_in_pin() const override { return 0; }
	mppi::PinProperty const& get_input_pin_prop(int) const override { return _pin; }
	int get_nbr_out_pin() const override { return 0; }
	mppi::PinProperty const& get_output_pin_prop(int) const override { return _pin; }
	int get_min_sample_freq() const override { return 44100; }
	int get_max_sample_freq() const override { return 44100; }
	void set_sample_freq(float) override {}
	// A subclass that raises this count has to override get_param_ref too, since the version here
	// throws for every index.
	int get_nbr_param() const override { return 0; }
	mppi::NormalizedParamInterface& get_param_ref(int) const override { throw std::logic_error("no parameter"); }
	void set_program_name(std::string const&) override {}
	std::string get_program_name() const override { return std::string(); }
	void send_scalar_msg(int, float) override {}
	void update_bank(basic::LockFreeBuffer<mppi::BankManager>&) override {}
	double get_property(const char*) const override { return 0.0; }
	std::string get_string_property(const char*) const override { return std::string(); }
	void clear_buffers() override {}
	void set_tempo(float) override {}

protected:
	void do_set_bkg(mppi::BkgInterface&) override {}
	mppi::BkgInterface* do_get_bkg() const override { return nullptr; }
	basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
	mppi::BankConverterInterface& do_get_converter() const override { throw std::logic_error("no converter"); }
	void do_set_program(mppi::ProgramSlot const&) override {}
	void do_get_program(mppi::ProgramSlot&) override {}
	void do_get_program_parameters(mppi::ProgramSlot&) override {}
	// Returns 0 without writing the output buffers, so they keep whatever the caller had in them.
	int do_process_replacing(float**, const float**, long, bool) override { return 0; }
	int do_process_mix(float**, const float**, long, bool) override { return 0; }

private:
	// Both pin getters return a reference to this one object whatever the index, although the pin
	// counts are zero. The reference is valid as long as the stub lives.
	mppi::PinProperty _pin;
};

}  // namespace plx_test
