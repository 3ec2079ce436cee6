#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/engine/OscSplInfo.h"
#include "synth/engine/SplGuiOutbox.h"

#include "pengui/MessageHandlerInterface.h"

#include <string>

class SplDisplayInterface;
class SplGuiProcInterface;
class JxvGuiDspInterface;

// The editor's side of the sample store: what each oscillator plays and
// whether its file was found, shown on the slow timer through the preset
// browser's sample displays; a sample that turns out missing after loading
// makes the editor offer to locate it, then to rescan the missing samples.
//
// Runs on the editor's thread: it polls the reports in the DSP part's
// outbox, which the audio thread writes without ever reaching this object.
class SplProcGui
:	public GuiPart
,	public pengui::MessageHandlerInterface
{
public:
	typedef SplProcGuiInterface::GlobStatus GlobStatus;
	static constexpr int NBR_OSC = SplGuiOutbox::NBR_OSC;

	SplProcGui() = default;
	~SplProcGui() override = default;

	// Joins the editor's slow timer.
	int init(JxvGuiHostInterface& gui);
	// The DSP part's outbox and sample store, which outlive this object; the
	// box takes reports from then on.
	void connect(SplGuiOutbox& outbox, SplGuiProcInterface& proc);

	// The slow timer's tick: shows the news, then asks about a missing
	// sample. Does nothing while a question of its own is open.
	int send_message(pengui::MessageInterface& msg) override;
	// Shows the news at once (an editor that opens shows its samples from
	// its first frame); the question waits for the timer.
	void show_now();

	// Asks whether to locate the oscillator's missing sample by hand.
	void fix_sample_osc_user(int osc);
	// Hands a located file (system path) to the oscillator, then offers a
	// rescan in its folder.
	void fix_sample_osc(int osc, std::string const& path);
	void prompt_for_full_rescan();
	void rescan_all_now();

	// Sample files chosen by the user (SplProcGuiFile.cpp). Refusals,
	// each told to the user but that of a file that does not exist.
	enum SplErr : int
	{
		SplErr_NOT_FOUND = -1000,   // or cannot be opened
		SplErr_FORMAT = -999,
		SplErr_CHANNELS = -998,
		SplErr_LENGTH = -997,
		SplErr_PATH_LEN = -996      // its stored path would not fit
	};
	// The chosen file's system path, or empty when cancelled.
	static std::string select_sample_file();
	// 0 when the engine can play the file; channel, the oscillator on entry,
	// then names the file's channel to play.
	static int check_sample_format(char const* path, int& channel);

	// Shared with the sample displays' listeners: checks a chosen file
	// (system path) for the oscillator and makes its key. 0 with the
	// portable path and the key, or the negative code of the refusal, which
	// the user has been told. Throws std::bad_cast when the DSP or background
	// part is not the synthesizer's, std::runtime_error when no key is free.
	static int prepare_sample(JxvGuiHostInterface& gui, int osc, char const* path, std::string& port_path, long& key);
	static JxvGuiDspInterface& use_dsp(JxvGuiHostInterface& gui);
	static void tell_failure();

	// Editor's thread: the records as last shown.
	OscSplInfo const& use_osc_info(int osc) const { return _osc_info_arr[osc]; }
	GlobStatus get_glob_status() const
	{
		return (_outbox_ptr != nullptr) ? _outbox_ptr->get_glob_status() : SplProcGuiInterface::GlobStatus_OK;
	}
	int get_pending_osc() const { return (_outbox_ptr != nullptr) ? _outbox_ptr->get_pending_osc() : -1; }
	SplGuiProcInterface* use_proc() const { return _proc_ptr; }
	bool has_news() const { return _outbox_ptr != nullptr && _outbox_ptr->has_news(); }

private:
	void take_news();
	void show_news();
	void show_osc(SplDisplayInterface& display, int osc) const;

	SplGuiOutbox* _outbox_ptr = nullptr;
	SplGuiProcInterface* _proc_ptr = nullptr;
	// Editor's copies.
	OscSplInfo _osc_info_arr[NBR_OSC];
	// News being shown, a question maybe open.
	bool _in_news_flag = false;
};
