#pragma once

class SampleLoadObj;

// Where the audio-side sample store hands loaded samples: one oscillator of
// every voice. The synth core implements it. Audio thread.
class SplVoiceDestInterface
{
public:
	virtual ~SplVoiceDestInterface() = default;

	// The object stays alive until the store has removed it from the voices,
	// ended their fades on it and released it: a sounding voice may go on
	// reading the sample it had until then.
	void set_sample_data(int osc, SampleLoadObj& obj) { do_set_sample_data(osc, obj); }
	void remove_sample_data(int osc) { do_remove_sample_data(osc); }
	// Before a sample is released: no voice reads any but its current ones.
	void end_sample_fades() { do_end_sample_fades(); }

private:
	virtual void do_set_sample_data(int osc, SampleLoadObj& obj) = 0;
	virtual void do_remove_sample_data(int osc) = 0;
	virtual void do_end_sample_fades() {}
};
