/*
 * Runs sample loading from the editor down to the DSP and background parts, with scripted answers
 * in place of real dialogs and sample files written to a temporary folder. A press opens the
 * chooser, the chosen file is probed, and an accepted one becomes a request in the store. Audio
 * blocks and background passes load it, and the outcome returns through the store's outbox. A tick
 * of the slow timer moves these reports into the oscillator records and asks the user to locate a
 * sample that went missing, so tests have to tick before they read a record. Answers have to be
 * queued before the action that opens the dialog.
 */
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include "synth/editor/GuiPane.h"
#include "synth/browser/GuiPaneBrowser.h"
#include "synth/editor/GuiPaneOscSplListener.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JXVarnixGui.h"
#include "synth/engine/SplDsp.h"
#include "synth/editor/SplProcGui.h"

#include "pengui/MouseClick.h"
#include "pengui/PicLayer.h"
#include "pengui/TextBox.h"
#include "pengui/ShowObject.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/WindowInterface.h"
#include "sys/DialogScript.h"
#include "sys/FileOp.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <vector>

namespace
{

using plx_test::GuiRootFixture;

// A ramp of 50 frames from -0.5 up to 0.48. Each channel runs 7 frames ahead of the one before, so
// frame 0 is -0.5 on channel 0 and -0.36 on channel 1, and the channels can be told apart.
float saw(long i, int c)
{
	return float((i + 7 * c) % 50 - 25) / 50.0f;
}

std::string write_saw_wav(std::string const& path, int nbr_chn, long nbr_frames)
{
	// A failed write is recorded but does not stop the test, and the path is returned either way.
	EXPECT_TRUE(plx_test::write_wav(path, nbr_chn, nbr_frames, saw)) << path;
	return path;
}

std::string write_text_file(std::string const& path, std::string const& text)
{
	// The temporary stream closes at the end of this statement, so the file is complete before its
	// path is handed out.
	std::ofstream(path, std::ios::binary) << text;
	return path;
}

// An 8-bit mono WAV whose data chunk announces nbr_frames; the data is a hole
// in a sparse file, so a huge sample costs no disk.
std::string write_sparse_wav(std::string const& path, uint32_t nbr_frames)
{
	// WAV numbers are little-endian: the low byte goes first, whatever the machine's own order.
	auto le32 = [] (std::vector<uint8_t>& b, uint32_t v) {
		for (int k = 0; k < 4; ++k) { b.push_back(uint8_t(v >> (8 * k))); }
	};
	auto le16 = [] (std::vector<uint8_t>& b, uint16_t v) {
		b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8));
	};
	auto tag = [] (std::vector<uint8_t>& b, char const* t) { b.insert(b.end(), t, t + 4); };
	std::vector<uint8_t> h;
	// The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
	// the data header make 36, plus the data.
	tag(h, "RIFF"); le32(h, 36 + nbr_frames); tag(h, "WAVE");
	// Plain PCM, one channel, 8000 frames and 8000 bytes a second, 1 byte per frame, 8 bits. At
	// one byte per frame, the data size equals the frame count.
	tag(h, "fmt "); le32(h, 16); le16(h, 1); le16(h, 1); le32(h, 8000); le32(h, 8000); le16(h, 1); le16(h, 8);
	tag(h, "data"); le32(h, nbr_frames);
	const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
	EXPECT_GE(fd, 0);
	EXPECT_EQ(ssize_t(h.size()), ::write(fd, h.data(), h.size()));
	// Extends the file past its 44 header bytes without writing; the added part reads as zeros.
	EXPECT_EQ(0, ::ftruncate(fd, off_t(h.size()) + off_t(nbr_frames)));
	::close(fd);
	return path;
}

// A file whose portable path is exactly port_len bytes long, in folders
// nested under base.
std::string make_long_path(std::string const& base, size_t port_len)
{
	std::string dir = base;
	// Folders are added until at most 200 bytes are left to fill, which keeps the file name under
	// the usual limit of 255 bytes for one name.
	while (sys::FileOp::conv_path_sys_to_port(dir).size() + 200 < port_len)
	{
		// A later call with the same base can find this folder already there; mkdir then fails and
		// the path is used as it stands.
		dir += "/" + std::string(150, 'd');
		::mkdir(dir.c_str(), 0755);
	}
	// The length is measured on the converted path, not added up, because a separator takes two
	// bytes in portable form ("^/"). What remains, less 4 for ".wav", is filled by the name, so
	// port_len has to be larger than the base path and these parts together.
	const size_t used = sys::FileOp::conv_path_sys_to_port(dir + "/").size();
	const std::string name = std::string(port_len - used - 4, 'n') + ".wav";
	return write_saw_wav(dir + "/" + name, 1, 100);
}

pengui::MouseClick make_press(pengui::MouseMessage::MouseState state)
{
	return pengui::MouseClick(pengui::Rect(1, 1, 1, 1), pengui::Coord2D(1, 1), state,
	                          pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
}

sys::DialogScript::Answer choose(std::string const& path)
{
	// An answer of 1 with a path means that a file was chosen. A chooser that finds no answer
	// queued counts as cancelled.
	return sys::DialogScript::Answer { 1, path };
}

sys::DialogScript::Answer button(int n)
{
	// For a question this is the index of the button: 0 is Yes and 1 is No. For a chooser, -1
	// stands for a failure.
	return sys::DialogScript::Answer { n, std::string() };
}

// The texts of the message boxes seen, in order, from the first'th dialog.
std::vector<std::string> asked_texts(sys::DialogScript const& script, size_t first = 0)
{
	std::vector<std::string> texts;
	for (size_t k = first; k < script.use_seen().size(); ++k)
	{
		// File choosers are recorded in the same list under the kind "open" and are passed over
		// here.
		if (script.use_seen()[k].kind == "ask")
		{
			texts.push_back(script.use_seen()[k].text);
		}
	}
	return texts;
}

// A built editor linked to its DSP part, a folder for sample files and a
// scripted user; presses go to the browser pane's sample displays.
struct SplGuiRig
{
	// Has to stay the first member: the references below are bound from it in declaration order,
	// and it is destroyed after all of them.
	GuiRootFixture f;
	plx_test::TempDir dir;
	sys::DialogScript script;
	SplProcGui& spl = f.gui->use_spl_proc_gui();
	SplDsp& store = f.dsp_f.dsp->use_spl_dsp();
	SplProcGuiInterface& report = store.use_gui_outbox();
	JXVarnixBkg& bkg = *f.dsp_f.bkg;
	// The cast is to a reference, so a pane manager of another type throws while the rig is built
	// instead of leaving a null pane for later.
	GuiPaneBrowser& pane = dynamic_cast<GuiPane&>(f.gui->use_pane_mgr()).use_pane_browser();

	GuiPaneBrowser::SampleCtrlBundle& display(int osc) { return pane.use_sample_ctrl(osc); }
	GuiPaneOscSplListener& listener(int osc) { return display(osc)._status_listener; }

	// On the status picture, or on the name box.
	void press(int osc, pengui::MouseMessage::MouseState state = pengui::MouseMessage::MouseState_LEFT,
	           bool name_flag = false)
	{
		pengui::MouseClick click = make_press(state);
		if (name_flag)
		{
			display(osc)._name_tb.send_message(click);
		}
		else
		{
			display(osc)._status_pl.send_message(click);
		}
	}

	// The layer the status picture shows alone, or -1.
	int shown_status(int osc)
	{
		pengui::PicLayer& pl = display(osc)._status_pl;
		int shown = -1;
		for (int k = 0; k < pl.get_nbr_pic(); ++k)
		{
			if (pl.get_alpha(k) == 1.0f)
			{
				shown = (shown < 0) ? k : -2;
			}
			else if (pl.get_alpha(k) != 0.0f)
			{
				// A layer that is neither hidden nor fully shown gives -2, which matches no
				// status.
				return -2;
			}
		}
		return shown;
	}

	void tick()
	{
		// Sends the slow timer's clients the message they get when it fires, so a test decides
		// exactly when the editor refreshes.
		pengui::ShowObject msg(pengui::MessageDown::BROADCAST, true);
		f.gui->use_timer_multi_client_slow().send_message(msg);
	}

	// Audio blocks and background passes until the oscillator's record reads
	// the status, at most n rounds.
	bool run_until(int osc, SplStatus status, int n = 50)
	{
		std::vector<float> out;
		// The background pass sits between two audio blocks, so that a request can go out and its
		// result be taken up within one round; the tick then brings the report to the record. The
		// limit on rounds makes a load that never finishes fail instead of hang.
		for (int k = 0; k < n; ++k)
		{
			f.dsp_f.render(out, 64);
			bkg.process();
			f.dsp_f.render(out, 64);
			tick();
			if (spl.use_osc_info(osc)._status == status)
			{
				return true;
			}
		}
		return false;
	}

	// A sample that was loading and was not found.
	void make_missing(int osc, char const* port_path)
	{
		// Both reports are posted before any tick. The step through loading matters, because a
		// repeated failed status on its own asks the user nothing.
		report.set_osc_sample(osc, 77, port_path);
		report.report_osc_sample_status(osc, 77, SplStatus_LOADING);
		report.report_osc_sample_status(osc, 77, SplStatus_FAILED);
	}
};

TEST(SplProcGuiLink, init_links_the_editor_to_the_stores_outbox_and_requests)
{
	SplGuiRig r;
	EXPECT_EQ(&r.store, r.spl.use_proc());
	// The slow timer carries the refresh.
	r.report.report_global_sample_status(SplProcGuiInterface::GlobStatus_SOME_FAILED);
	// A report only waits in the outbox at first; the tick takes it, and only then does the
	// editor's own status change.
	EXPECT_TRUE(r.spl.has_news());
	r.tick();
	EXPECT_FALSE(r.spl.has_news());
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_SOME_FAILED, r.spl.get_glob_status());

	// After the editor's restore the store's box takes no report.
	r.f.gui->restore();
	EXPECT_FALSE(r.store.use_gui_outbox().is_open());
	// The status read below is still the one reported before the restore: the closed box dropped
	// the store's new report.
	r.store.report_global_sample_status_to_gui();
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_SOME_FAILED, r.store.use_gui_outbox().get_glob_status());
}

// Channel on entry is the oscillator; a refusal leaves it.
TEST(SplProcGuiProbe, files_are_accepted_or_refused_with_their_message)
{
	plx_test::TempDir dir;
	sys::DialogScript script;
	const std::string mono = write_saw_wav(dir.file("mono.wav"), 1, 300);
	const std::string stereo = write_saw_wav(dir.file("stereo.wav"), 2, 300);
	const std::string three = write_saw_wav(dir.file("three.wav"), 3, 300);
	// The header is valid but announces no frames, so this file is refused for its length, while
	// the empty file below has no header and cannot be opened at all.
	const std::string none = write_saw_wav(dir.file("none.wav"), 1, 0);
	const std::string empty = write_text_file(dir.file("empty.wav"), "");
	const std::string text = write_text_file(dir.file("text.wav"), "These are not the samples you are looking for.\n");
	// 1073741824 frames is the longest sample accepted; the next file has one more and is refused.
	const std::string huge = write_sparse_wav(dir.file("huge.wav"), 1u << 30);
	const std::string too_huge = write_sparse_wav(dir.file("too_huge.wav"), (1u << 30) + 1);
	struct Case
	{
		std::string path;
		int osc;
		int ret;
		int channel;
		std::string message;  // empty: none
	};
	// The channel comes back as the one to read: for oscillator 1 a stereo file keeps 1 and a mono
	// file gives 0, its only channel. Every refusal leaves the value it was given. A file that
	// does not exist gets the same code as an unreadable one, but without a message.
	const Case case_arr[] = {
		{ mono, 0, 0, 0, "" },
		{ mono, 1, 0, 0, "" },
		{ stereo, 0, 0, 0, "" },
		{ stereo, 1, 0, 1, "" },
		{ huge, 1, 0, 0, "" },
		{ three, 1, -998, 1, "Sample has 3 channels.\nOnly mono or stereo files are accepted." },
		{ none, 0, -997, 0, "File is too large or too short." },
		{ too_huge, 1, -997, 1, "File is too large or too short." },
		{ empty, 1, -1000, 1, "Can't open sample file\n" + empty },
		{ text, 0, -1000, 0, "Can't open sample file\n" + text },
		{ dir.file("gone.wav"), 1, -1000, 1, "" },
	};
	for (Case const& c : case_arr)
	{
		// One script serves all rows, so each row looks only at the dialogs recorded from here on.
		const size_t nbr_seen = script.use_seen().size();
		int channel = c.osc;
		EXPECT_EQ(c.ret, SplProcGui::check_sample_format(c.path.c_str(), channel)) << c.path;
		EXPECT_EQ(c.channel, channel) << c.path;
		std::vector<sys::DialogScript::Seen> seen(script.use_seen().begin() + long(nbr_seen), script.use_seen().end());
		if (c.message.empty())
		{
			EXPECT_TRUE(seen.empty()) << c.path;
			continue;
		}
		ASSERT_EQ(1u, seen.size()) << c.path;
		EXPECT_EQ("Error", seen[0].title);
		EXPECT_EQ(c.message, seen[0].text);
		EXPECT_EQ(sys::SimpleMessageBox::Type_OK, seen[0].type);
	}
}

TEST(SplProcGuiChooser, titles_and_filters_and_answers)
{
	// Cancelling and failing both give an empty path, so the caller has a single "no file" case to
	// handle.
	sys::DialogScript script;
	script.push(choose("/some/where/a.wav"));
	EXPECT_EQ("/some/where/a.wav", SplProcGui::select_sample_file());
	EXPECT_EQ("", SplProcGui::select_sample_file());  // cancelled
	script.push(button(-1));
	EXPECT_EQ("", SplProcGui::select_sample_file());  // failed
	ASSERT_EQ(3u, script.use_seen().size());
	EXPECT_EQ("open", script.use_seen()[0].kind);
	EXPECT_EQ("Load Sample File", script.use_seen()[0].title);
}

TEST(SplProcGuiPress, a_generated_wav_loads_through_a_press_on_the_sample_display)
{
	SplGuiRig r;
	const std::string path = write_saw_wav(r.dir.file("pad.wav"), 2, 2000);
	const std::string port = sys::FileOp::conv_path_sys_to_port(path);
	r.script.push(choose(path));
	r.press(1);

	// Oscillator 1 plays the right channel.
	SplDsp::LoadRequest const* req_ptr = r.store.get_asked_sample(1);
	ASSERT_NE(nullptr, req_ptr);
	EXPECT_EQ(port, req_ptr->_path);
	// The key is made from the path and the channel, so the two sides of one stereo file count as
	// different samples.
	EXPECT_EQ(r.bkg.make_key(port.c_str(), 1), req_ptr->_key);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
	EXPECT_TRUE(asked_texts(r.script).empty());

	// The request alone loads nothing; it takes audio blocks, a background pass and a tick before
	// the record says available.
	ASSERT_TRUE(r.run_until(1, SplStatus_AVAILABLE));
	OscSplInfo const& rec = r.spl.use_osc_info(1);
	EXPECT_EQ(port, rec._path);
	EXPECT_EQ(req_ptr->_key, rec._key);
	EXPECT_EQ(SplProcGuiInterface::GlobStatus_OK, r.spl.get_glob_status());
	EXPECT_EQ(SplStatus_MISSING, r.spl.use_osc_info(0)._status);

	// The display shows it: status loaded, the file's name.
	EXPECT_EQ(int(SplStatus_AVAILABLE), r.shown_status(1));
	EXPECT_EQ(0, r.shown_status(0));
	EXPECT_STREQ("<No selected sample>", r.display(0)._name_tb.get_text());
	const std::string shown = r.display(1)._name_tb.get_text();
	// At most 30 characters are shown, and the end of the path is what has to survive, since the
	// file name stands there.
	EXPECT_LE(shown.size(), 30u);
	EXPECT_EQ("pad.wav", shown.substr(shown.size() - 7));

	// A press on the name box does the same; a picture's event does not
	// reach a name box's listener.
	const std::string mono = write_saw_wav(r.dir.file("mono.wav"), 1, 500);
	// The click is an ordinary left press; the event number 0, which a picture sends, is what
	// makes the name listener ignore it.
	pengui::MouseClick click = make_press(pengui::MouseMessage::MouseState_LEFT);
	r.display(0)._name_listener.send_custom_event(0, &click);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
	r.script.push(choose(mono));
	r.press(0, pengui::MouseMessage::MouseState_LEFT, true);
	ASSERT_NE(nullptr, r.store.get_asked_sample(0));
	EXPECT_EQ(sys::FileOp::conv_path_sys_to_port(mono), r.store.get_asked_sample(0)->_path);
	// A mono file on oscillator 0 is keyed with channel 0.
	EXPECT_EQ(r.bkg.make_key(r.store.get_asked_sample(0)->_path, 0), r.store.get_asked_sample(0)->_key);
}

TEST(SplProcGuiPress, a_right_press_removes_the_sample_without_the_chooser)
{
	SplGuiRig r;
	const std::string path = write_saw_wav(r.dir.file("a.wav"), 1, 800);
	r.script.push(choose(path));
	r.press(0);
	ASSERT_TRUE(r.run_until(0, SplStatus_AVAILABLE));
	const size_t nbr_seen = r.script.use_seen().size();

	r.press(0, pengui::MouseMessage::MouseState_RIGHT);
	EXPECT_EQ(nbr_seen, r.script.use_seen().size());
	ASSERT_NE(nullptr, r.store.get_asked_sample(0));
	// Removal is a request like any other, with an empty path and key 0. A null request would mean
	// that nothing was asked for the oscillator.
	EXPECT_STREQ("", r.store.get_asked_sample(0)->_path);
	EXPECT_EQ(0, r.store.get_asked_sample(0)->_key);
	// The record still describes the old sample until the removal has gone through the DSP part
	// and come back as a report.
	ASSERT_TRUE(r.run_until(0, SplStatus_MISSING));
	EXPECT_STREQ("", r.spl.use_osc_info(0)._path);
	EXPECT_EQ(0, r.spl.use_osc_info(0)._key);
	EXPECT_EQ(0, r.shown_status(0));
	EXPECT_STREQ("<No selected sample>", r.display(0)._name_tb.get_text());
}

TEST(SplProcGuiPress, refused_files_give_their_messages_and_send_nothing)
{
	SplGuiRig r;
	const std::string three = write_saw_wav(r.dir.file("three.wav"), 3, 100);
	const std::string empty = write_text_file(r.dir.file("empty.wav"), "");
	const std::string text = write_text_file(r.dir.file("notes.wav"), "RIFF? no, just words\n");
	struct Case
	{
		std::string path;
		int ret;
		std::string message;
	};
	const Case case_arr[] = {
		{ three, -998, "Sample has 3 channels.\nOnly mono or stereo files are accepted." },
		{ empty, -1000, "Can't open sample file\n" + empty },
		{ text, -1000, "Can't open sample file\n" + text },
	};
	for (Case const& c : case_arr)
	{
		const size_t first = r.script.use_seen().size();
		// Each file is tried twice, first through a press, which shows only the message, then by
		// calling the listener directly, which gives the error code.
		r.script.push(choose(c.path));
		r.press(1);
		// Read before the direct call, which can add a message of its own to the script.
		EXPECT_EQ(std::vector<std::string>{ c.message }, asked_texts(r.script, first)) << c.path;
		EXPECT_EQ(c.ret, r.listener(1).load_sample(c.path.c_str())) << c.path;
		EXPECT_EQ(nullptr, r.store.get_asked_sample(1)) << c.path;
	}
	// The chooser cancelled: nothing either.
	const size_t first = r.script.use_seen().size();
	r.press(1);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(1));
	EXPECT_TRUE(asked_texts(r.script, first).empty());
}

TEST(SplProcGuiPress, a_path_too_long_to_store_is_refused_not_cut)
{
	SplGuiRig r;
	const std::string longest = make_long_path(r.dir.path(), 1023);
	// Makes sure the file really sits on the limit; a path one byte off would test nothing about
	// it. 1023 bytes are accepted and 1024 refused.
	ASSERT_EQ(1023u, sys::FileOp::conv_path_sys_to_port(longest).size());
	EXPECT_EQ(0, r.listener(0).load_sample(longest.c_str()));
	ASSERT_NE(nullptr, r.store.get_asked_sample(0));
	EXPECT_EQ(sys::FileOp::conv_path_sys_to_port(longest), r.store.get_asked_sample(0)->_path);
	EXPECT_TRUE(asked_texts(r.script).empty());

	const std::string too_long = make_long_path(r.dir.path(), 1024);
	ASSERT_EQ(1024u, sys::FileOp::conv_path_sys_to_port(too_long).size());
	r.script.push(choose(too_long));
	r.press(1);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(1));
	EXPECT_EQ(SplProcGui::SplErr_PATH_LEN, r.listener(1).load_sample(too_long.c_str()));
	const std::vector<std::string> texts = asked_texts(r.script);
	// One message from the press and one from the direct call. The text shows the path in the
	// system's form, although the limit is counted in the portable one.
	ASSERT_EQ(2u, texts.size());
	EXPECT_EQ("The sample file's path is too long:\n" + too_long, texts[0]);
}

TEST(SplProcGuiPress, a_failure_while_loading_is_told_and_assigns_nothing)
{
	SplGuiRig r;
	// A good mono file, so the error below cannot come from the probe refusing it.
	const std::string path = write_saw_wav(r.dir.file("a.wav"), 1, 100);
	// The editor bound to no DSP part: the press cannot reach the store.
	JXVarnixGui other;
	GuiPaneOscSplListener listener;
	listener.init(other, GuiPaneOscSplListener::Kind_PIC, 0);
	r.script.push(choose(path));
	pengui::MouseClick click = make_press(pengui::MouseMessage::MouseState_LEFT);
	listener.send_custom_event(0, &click);
	// The first dialog is the chooser and the second the error. The exception, if there is one,
	// must not leave the listener.
	ASSERT_EQ(2u, r.script.use_seen().size());
	EXPECT_EQ("Error", r.script.use_seen().back().title);
	EXPECT_EQ("Something went wrong with sample loading...", r.script.use_seen().back().text);
	EXPECT_EQ(sys::SimpleMessageBox::Type_OK, r.script.use_seen().back().type);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
}

TEST(SplProcGuiReports, records_follow_the_reports)
{
	// Status and previous status go through these pairs: loading after missing, the same pair when
	// loading is reported again, available after loading, then missing after loading once
	// released. The previous status moves only when a report changes the status, and a release
	// leaves it alone.
	SplGuiRig r;
	r.report.set_osc_sample(0, 5, "^/s^/a.wav");
	r.report.report_osc_sample_status(0, 5, SplStatus_LOADING);
	r.tick();
	// A reference to the live record, so each tick below changes what it reads.
	OscSplInfo const& rec = r.spl.use_osc_info(0);
	EXPECT_STREQ("^/s^/a.wav", rec._path);
	EXPECT_EQ(5, rec._key);
	EXPECT_EQ(SplStatus_LOADING, rec._status);
	EXPECT_EQ(SplStatus_MISSING, rec._prev_status);

	// The same state again: news, but no change.
	r.report.report_osc_sample_status(0, 6, SplStatus_LOADING);
	EXPECT_TRUE(r.spl.has_news());
	r.tick();
	// The key follows the latest report even when the status stays the same.
	EXPECT_EQ(6, rec._key);
	EXPECT_EQ(SplStatus_LOADING, rec._status);
	EXPECT_EQ(SplStatus_MISSING, rec._prev_status);

	r.report.report_osc_sample_status(0, 6, SplStatus_AVAILABLE);
	r.tick();
	EXPECT_EQ(SplStatus_AVAILABLE, rec._status);
	EXPECT_EQ(SplStatus_LOADING, rec._prev_status);

	// Released: key, status and path cleared, the previous status kept.
	r.report.set_osc_sample(0, 0, nullptr);
	r.tick();
	EXPECT_EQ(0, rec._key);
	EXPECT_EQ(SplStatus_MISSING, rec._status);
	EXPECT_EQ(SplStatus_LOADING, rec._prev_status);
	EXPECT_STREQ("", rec._path);

	// A path of 1023 bytes is kept whole; a longer one is refused whole.
	const std::string longest(1023, 'p');
	r.report.set_osc_sample(1, 1, longest.c_str());
	r.report.set_osc_sample(1, 1, (longest + "q").c_str());
	r.tick();
	EXPECT_EQ(longest, r.spl.use_osc_info(1)._path);
	EXPECT_TRUE(asked_texts(r.script).empty());
}

TEST(SplProcGuiLocate, a_missing_sample_asks_to_locate_and_no_leaves_the_state)
{
	SplGuiRig r;
	const std::list<std::string> search_list = r.bkg.use_search_paths();
	r.make_missing(0, "^/gone^/kick.wav");
	r.script.push(button(1));
	r.tick();
	ASSERT_EQ(1u, r.script.use_seen().size());
	sys::DialogScript::Seen const& q = r.script.use_seen()[0];
	EXPECT_EQ("Sample loading failed", q.title);
	// The user sees oscillators counted from 1, so index 0 reads "#1", and the sample's file name
	// instead of its whole path.
	EXPECT_EQ("I cannot find the sample for oscillator #1 :\nWould you like to locate it manually ?\n"
	          "[ Sample name : kick.wav ]", q.text);
	EXPECT_EQ(sys::SimpleMessageBox::Type_YES_NO, q.type);
	EXPECT_EQ(0, q.default_button);

	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
	EXPECT_EQ(SplStatus_FAILED, r.spl.use_osc_info(0)._status);
	// No question is left open: -1 means that no oscillator waits for an answer.
	EXPECT_EQ(-1, r.spl.get_pending_osc());
	EXPECT_EQ(search_list, r.bkg.use_search_paths());
	// Asked once: a further report of the same state asks nothing.
	r.report.report_osc_sample_status(0, 77, SplStatus_FAILED);
	r.tick();
	EXPECT_EQ(1u, r.script.use_seen().size());
	// Through loading to missing again: asked again (Yes, then cancelled).
	r.report.report_osc_sample_status(0, 77, SplStatus_LOADING);
	r.report.report_osc_sample_status(0, 77, SplStatus_FAILED);
	r.script.push(button(0));
	r.tick();
	// The first question, the second one, and the chooser opened by Yes. No answer was queued for
	// the chooser, so it counts as cancelled.
	ASSERT_EQ(3u, r.script.use_seen().size());
	EXPECT_EQ("open", r.script.use_seen()[2].kind);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
	EXPECT_EQ(SplStatus_FAILED, r.spl.use_osc_info(0)._status);
}

TEST(SplProcGuiLocate, a_located_file_is_sent_and_its_folder_searched_then_a_rescan_offered)
{
	SplGuiRig r;
	const std::string path = write_saw_wav(r.dir.file("kick.wav"), 2, 400);
	const std::string port = sys::FileOp::conv_path_sys_to_port(path);
	// The expected list: the old search folders in their order, with the located file's folder
	// added at the end.
	std::list<std::string> search_list = r.bkg.use_search_paths();
	search_list.push_back(sys::FileOp::extract_pathname_port(port));
	// Oscillator 1 is reported first and is therefore the one asked about, although its index is
	// higher.
	r.make_missing(1, "^/gone^/kick.wav");
	r.make_missing(0, "^/gone^/snare.wav");
	// Answers in the order they are used: Yes to locating, the file, then Yes to the rescan.
	r.script.push(button(0));
	r.script.push(choose(path));
	r.script.push(button(0));
	r.tick();

	// Only the first oscillator reported is asked about.
	const std::vector<std::string> texts = asked_texts(r.script);
	ASSERT_EQ(2u, texts.size());
	EXPECT_NE(std::string::npos, texts[0].find("oscillator #2"));
	EXPECT_EQ("Now, do you want to rescan samples which\nwould have not been found using the directory\n"
	          "you just pointed ?", texts[1]);
	EXPECT_EQ("Rescan", r.script.use_seen()[2].title);

	SplDsp::LoadRequest const* req_ptr = r.store.get_asked_sample(1);
	ASSERT_NE(nullptr, req_ptr);
	EXPECT_EQ(port, req_ptr->_path);
	// The located file is stereo, so oscillator 1 is given channel 1, as with a normal press.
	EXPECT_EQ(r.bkg.make_key(port.c_str(), 1), req_ptr->_key);
	EXPECT_EQ(search_list, r.bkg.use_search_paths());
	// The failed state is cleared once a new file has been sent; the record stays at missing until
	// the DSP part reports on the load.
	EXPECT_EQ(SplStatus_MISSING, r.spl.use_osc_info(1)._status);
	// After the rescan, the other missing oscillator's repeated state asks
	// nothing.
	EXPECT_EQ(SplStatus_FAILED, r.spl.use_osc_info(0)._prev_status);
	EXPECT_EQ(-1, r.spl.get_pending_osc());
	r.report.report_osc_sample_status(0, 77, SplStatus_FAILED);
	r.tick();
	EXPECT_EQ(2u, asked_texts(r.script).size());
}

TEST(SplProcGuiLocate, a_located_file_that_the_probe_refuses_is_not_sent)
{
	SplGuiRig r;
	const std::string three = write_saw_wav(r.dir.file("three.wav"), 3, 100);
	const std::list<std::string> search_list = r.bkg.use_search_paths();
	r.make_missing(0, "^/gone^/three.wav");
	r.script.push(button(0));
	r.script.push(choose(three));
	r.tick();
	const std::vector<std::string> texts = asked_texts(r.script);
	// The locate question and the refusal only. A refused file adds no search folder and brings no
	// offer to rescan.
	ASSERT_EQ(2u, texts.size());
	EXPECT_EQ("Sample has 3 channels.\nOnly mono or stereo files are accepted.", texts[1]);
	EXPECT_EQ(nullptr, r.store.get_asked_sample(0));
	EXPECT_EQ(search_list, r.bkg.use_search_paths());
	EXPECT_EQ(SplStatus_FAILED, r.spl.use_osc_info(0)._status);
}

// Answers every question with No, and meanwhile lets the test act as the
// timer and the DSP part would while the question is open.
class NestingPresenter : public sys::SimpleMessageBox::Presenter
{
public:
	explicit NestingPresenter(std::function<void()> during) : _during(std::move(during))
	{
		// Takes the place of the presenter in use, so it has to be created after the rig that
		// brings the script. The destructor leaves no presenter instead of putting the old one
		// back.
		sys::SimpleMessageBox::set_presenter(this);
	}
	~NestingPresenter() override { sys::SimpleMessageBox::set_presenter(nullptr); }
	int present(std::string const&, std::string const&, sys::SimpleMessageBox::Type, int) override
	{
		// Counted before the callback runs, so a question asked from inside this one would be
		// counted too.
		++_nbr_asked;
		_during();
		return 1;
	}
	int _nbr_asked = 0;

private:
	std::function<void()> _during;
};

TEST(SplProcGuiLocate, ticks_during_the_question_do_nothing)
{
	SplGuiRig r;
	bool news_kept = false;
	NestingPresenter presenter([&r, &news_kept] () {
		// The other oscillator goes missing while the question is open: not
		// remembered. The nested tick shows nothing and keeps the news.
		r.report.set_osc_sample(1, 8, "^/x^/b.wav");
		r.report.report_osc_sample_status(1, 8, SplStatus_LOADING);
		r.report.report_osc_sample_status(1, 8, SplStatus_FAILED);
		// Ticked twice because the first nested tick, on its way out, must not clear the guard
		// that still protects the open question.
		r.tick();
		r.tick();
		news_kept = r.spl.has_news();
	});
	r.make_missing(0, "^/x^/a.wav");
	r.tick();
	EXPECT_EQ(1, presenter._nbr_asked);
	EXPECT_TRUE(news_kept);
	// The outer tick had taken its reports before it asked, so what arrived during the question is
	// still waiting in the outbox and the record is empty.
	EXPECT_STREQ("", r.spl.use_osc_info(1)._path);
	EXPECT_TRUE(r.spl.has_news());

	// The next tick shows the news and asks nothing more.
	r.tick();
	// The failure of oscillator 1 now shows in its record, but it brings no question, as it
	// happened while another was open.
	EXPECT_EQ(1, presenter._nbr_asked);
	EXPECT_STREQ("^/x^/b.wav", r.spl.use_osc_info(1)._path);
	EXPECT_EQ(SplStatus_FAILED, r.spl.use_osc_info(1)._status);
	EXPECT_FALSE(r.spl.has_news());
}

TEST(SplProcGuiLocate, ticks_during_another_dialog_of_the_editor_wait_for_it)
{
	SplGuiRig r;
	r.make_missing(0, "^/x^/a.wav");
	// A browser question or a file chooser is open: the tick neither asks
	// nor shows, and keeps the news for the tick after the dialog.
	pengui::WindowInterface::set_mode_modal(true);
	r.tick();
	// The mode belongs to the class and not to one window, so leaving it set would hold back the
	// ticks of later tests as well.
	pengui::WindowInterface::set_mode_modal(false);
	EXPECT_TRUE(r.script.use_seen().empty());
	EXPECT_TRUE(r.spl.has_news());
	r.script.push(button(1));
	r.tick();
	ASSERT_EQ(1u, r.script.use_seen().size());
	EXPECT_EQ("Sample loading failed", r.script.use_seen()[0].title);
	EXPECT_FALSE(r.spl.has_news());
}

}  // namespace

// Two instances' editors, each on its own thread as two adapters' timers run
// them: each keeps its own guard against its timer running again during a
// question, so neither reads or writes the other's.
TEST(SplProcGuiThreads, two_instances_show_their_news_on_their_own_threads)
{
	SplGuiRig first;
	SplGuiRig second;
	std::atomic<int> nbr_shown { 0 };
	auto run = [&nbr_shown] (SplGuiRig& r) {
		for (int k = 0; k < 200; ++k)
		{
			// Oscillators alternate and each goes through one loading and two available reports in
			// every six rounds. Failed is left out, since after loading it would open a question
			// in the middle of the run.
			r.report.report_osc_sample_status(k % 2, 77, (k % 3 == 0) ? SplStatus_LOADING : SplStatus_AVAILABLE);
			r.tick();
			// Counts the ticks that took their news. Relaxed order is enough, because the total is
			// read after the join.
			nbr_shown.fetch_add(r.spl.has_news() ? 0 : 1, std::memory_order_relaxed);
		}
	};
	// Both editors get their samples before the second thread starts, so from then on each thread
	// touches only its own rig.
	first.report.set_osc_sample(0, 77, "^/a.wav");
	first.report.set_osc_sample(1, 77, "^/a.wav");
	second.report.set_osc_sample(0, 77, "^/b.wav");
	second.report.set_osc_sample(1, 77, "^/b.wav");
	std::thread other([&] { run(second); });
	run(first);
	other.join();
	// Two editors with 200 ticks each. If they shared a guard, a tick in one could be skipped
	// while the other was refreshing; its news would remain and the count would fall short.
	EXPECT_EQ(400, nbr_shown.load());
}
