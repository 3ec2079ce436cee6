#pragma once

class SampleLoadObj;

// Where the audio-side sample store hands loaded samples: one oscillator of
// every voice. The synth core implements it. Audio thread.
class SplVoiceDestInterface
{
public:
	virtual ~SplVoiceDestInterface() = default;

	// The object stays alive until the store has removed it from the voices
	// and released it.
	void set_sample_data(int osc, SampleLoadObj& obj) { do_set_sample_data(osc, obj); }
	void remove_sample_data(int osc) { do_remove_sample_data(osc); }

private:
	virtual void do_set_sample_data(int osc, SampleLoadObj& obj) = 0;
	virtual void do_remove_sample_data(int osc) = 0;
};
