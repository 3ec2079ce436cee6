#pragma once

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"

#include <atomic>

// The tempo, 60 to 240 beats per minute. While the host does not supply a
// tempo, this parameter drives the plug-in's time unit; while it does, the
// parameter follows the time unit and a value written to it is replaced by the
// host's tempo. The time unit must outlive the description.
class ParamTempo : public mppi::NormalizedParamInterface
{
public:
	using mppi::NormalizedParamInterface::init;

	static constexpr double MIN_TEMPO = 60;
	static constexpr double MAX_TEMPO = 240;

	static constexpr char const* DEFAULT_FORMAT = "%.2f";

	// The format prints the tempo's text, cut to 7 characters; it must be a
	// literal or live as long as the parameter.
	explicit ParamTempo(char const* format_0 = DEFAULT_FORMAT) : _format_0(format_0) {}
	~ParamTempo() override = default;

	// Does nothing: the tempo needs its time unit.
	void init(double default_val, int automation_level) override;
	virtual void init(double default_val, int automation_level, mppi::TimeUnit& unit);

	// Main thread writes, audio thread reads.
	void set_can_host_do_tempo(bool flag) { _can_host_do_tempo_flag.store(flag, std::memory_order_release); }
	bool can_host_do_tempo() const { return _can_host_do_tempo_flag.load(std::memory_order_acquire); }
	// Sets the time unit's tempo, then lets the parameter follow or drive it.
	void force_tempo(float tempo);

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

protected:
	void do_set_val() override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	char const* const _format_0;
	mppi::TimeUnit* _unit_ptr = nullptr;
	std::atomic<bool> _can_host_do_tempo_flag { false };
};
