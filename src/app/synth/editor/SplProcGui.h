#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/OscSplInfo.h"
#include "synth/engine/SplProcGuiInterface.h"

#include "basic/LockFreeBuffer.h"
#include "mppi/host/NotificationFlag.h"
#include "pengui/MessageHandlerInterface.h"

#include <atomic>
#include <cstdint>
#include <string>

class SplDisplayInterface;
class JxvGuiDspInterface;

// The editor's side of the sample store: what each oscillator plays and
// whether its file was found, shown on the slow timer through the preset
// browser's sample displays; a sample that turns out missing after loading
// makes the editor offer to locate it, then to rescan the missing samples.
//
// Threads: the four report hooks run on the DSP part's reporting thread (the
// audio thread, or the main thread while no audio runs), one report at a
// time; they never wait. Each oscillator's record crosses to the editor in
// a lock-free triple buffer, so the editor never sees a half-written path.
// Everything else runs on the editor's thread. The DSP part must stop
// reporting before this object goes (the editor's restore unlinks it).
class SplProcGui
:	public GuiPart
,	public SplProcGuiInterface
,	public pengui::MessageHandlerInterface
{
public:
	static constexpr int NBR_OSC = 2;

	SplProcGui();
	~SplProcGui() override = default;

	// Joins the editor's slow timer.
	int init(JXVarnixGui& gui);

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

	// Shared with the sample displays' listeners: checks a chosen file
	// (system path) for the oscillator and makes its key. 0 with the
	// portable path and the key, or the negative code of the refusal, which
	// the user has been told. Throws std::bad_cast when the DSP or background
	// part is not the synthesizer's, std::runtime_error when no key is free.
	static int prepare_sample(JXVarnixGui& gui, int osc, char const* path, std::string& port_path, long& key);
	static JxvGuiDspInterface& use_dsp(JXVarnixGui& gui);
	static void tell_failure();

	// Editor's thread: the records as last shown.
	OscSplInfo const& use_osc_info(int osc) const { return _osc_info_arr[osc]; }
	GlobStatus get_glob_status() const { return GlobStatus(_glob_status.load(std::memory_order_acquire)); }
	int get_pending_osc() const { return _pending_osc.load(std::memory_order_acquire); }
	SplGuiProcInterface* use_proc() const { return _proc_ptr; }
	bool has_news() const { return _notif_flag.get_state(); }

private:
	void do_report_global_sample_status(GlobStatus status) override;
	void do_report_osc_sample_status(int osc, long key, SplStatus status) override;
	void do_set_osc_sample(int osc, long key, char const* path) override;
	void do_connect_gui_to_proc_interface(SplGuiProcInterface& proc) override;

	void post_osc(int osc);
	void take_news();
	void show_news();
	void show_osc(SplDisplayInterface& display, int osc) const;

	SplGuiProcInterface* _proc_ptr = nullptr;
	std::atomic<int32_t> _glob_status { GlobStatus_OK };
	// Editor's copies.
	OscSplInfo _osc_info_arr[NBR_OSC];
	mppi::NotificationFlag _notif_flag;
	// Armed by the reporting thread, taken by the editor.
	std::atomic<int32_t> _pending_osc { -1 };
	// This editor's thread: news being shown, a question maybe open.
	bool _in_news_flag = false;

	// Reporting thread's own records, posted whole to the editor.
	OscSplInfo _report_arr[NBR_OSC];
	basic::LockFreeBuffer<OscSplInfo> _post_arr[NBR_OSC];
};
