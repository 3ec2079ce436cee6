#pragma once

#include "mppi/host/BkgInterface.h"
#include "mppi/varnix/PMorpherBkgPort.h"
#include "mppi/host/ProgramSlot.h"

namespace mppi
{

// Reports morphed values to the host outside the audio thread: while a morph
// runs, every pass compares each parameter with the value last reported and
// passes the changes on. The morpher tells it of starts and ends through the
// port.
class PMorpherBkg : public BkgInterface
{
public:
	static constexpr int REPORT_PRIORITY = 160;

	enum State
	{
		State_MORPHING = 0,
		State_ENDING = 1,
		State_IDLE = 2
	};

	PMorpherBkg() = default;
	PMorpherBkg(PMorpherBkg const&) = delete;
	PMorpherBkg& operator=(PMorpherBkg const&) = delete;
	~PMorpherBkg() override = default;

	// After set_dsp, outside the audio thread.
	void init();
	void restore();

	// Audio thread. A full queue drops the message.
	void send_message(PMorpherBkgMsg msg);

	int get_state() const { return _state; }

protected:
	void do_process() override;
	// No morph to report and no message waits.
	bool do_is_idle() const override;
	DspInterface* do_get_dsp() const override { return _dsp_ptr; }
	void do_set_dsp(DspInterface& dsp) override { _dsp_ptr = &dsp; }

	void read_queue();
	void refresh_internal();
	void refresh_host();

private:
	PMorpherBkgPort _port;
	int _state = State_IDLE;
	DspInterface* _dsp_ptr = nullptr;
	ProgramSlot _reported;
	bool _refresh_flag = false;
};

}  // namespace mppi
