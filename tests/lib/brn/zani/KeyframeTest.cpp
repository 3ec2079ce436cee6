/*
 * Checks how animated properties move from a recorded change to a value on screen. A test assigns
 * or pushes keyframes, which are only recorded; ZaniVideo::frame(t) then applies them and
 * evaluates the running keyframes at time t, after which the current value and the handler
 * counters of the probe are read. Times are offsets from _t, the animator's time while the test
 * records, so keyframes start at _t. Later tests cover looping, values that switch instead of
 * fading, bitmaps, and the lifetime of owned values.
 */
#include "ZaniTestKit.h"

#include "brn/zani/AutoPrimPtr.h"
#include "brn/zani/Curve.h"
#include "brn/zani/TypeBitmap.h"
#include "brn/zani/TypeBool.h"
#include "brn/zani/TypeColor.h"
#include "brn/zani/TypeFloat.h"
#include "brn/zani/TypeInt.h"
#include "brn/zani/TypeRect.h"
#include "brn/zani/TypeScripture.h"
#include "brn/zani/TypeString.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using brn::zani::AutoPrimPtr;
using brn::zani::ease_in_ease_out;
using brn::zani::inverse_step;
using brn::zani::step;
using plx_test::Counted;
using plx_test::ZaniVideo;

namespace
{

// A primitive with one property of each kind, counting handler calls.
class KfProbe
:	public plx_test::ProbePrim
{
public:
	// f alone has a second handler, called before a change. rect and color share i_changed with i,
	// so _nbr_i does not tell the three apart.
	KfProbe()
	:	f(*this, &KfProbe::f_changed, &KfProbe::f_changed_prev)
	,	b(*this, &KfProbe::b_changed)
	,	i(*this, &KfProbe::i_changed)
	,	s(*this, &KfProbe::s_changed)
	,	c(*this, &KfProbe::c_changed)
	,	rect(*this, &KfProbe::i_changed)
	,	color(*this, &KfProbe::i_changed)
	,	bitmap(*this, &KfProbe::bitmap_changed)
	{
	}

	void f_changed() { ++ _nbr_f; _f_seen.push_back(f.get_cur_value()); }
	// Runs before the new value is stored, so it records the old one, whereas f_changed records
	// the new one.
	void f_changed_prev() { ++ _nbr_f_prev; _f_prev_seen.push_back(f.get_cur_value()); }
	void b_changed() { ++ _nbr_b; }
	void i_changed() { ++ _nbr_i; }
	void s_changed() { ++ _nbr_s; }
	void c_changed() { ++ _nbr_c; }
	void bitmap_changed() { ++ _nbr_bitmap; }

	brn::zani::TypeFloat<KfProbe> f;
	brn::zani::TypeBool<KfProbe> b;
	brn::zani::TypeInt<KfProbe> i;
	brn::zani::TypeString<KfProbe> s;
	plx_test::TypeCounted<KfProbe> c;
	brn::zani::TypeRect<KfProbe> rect;
	brn::zani::TypeColor<KfProbe> color;
	brn::zani::TypeBitmap<KfProbe> bitmap;

	int _nbr_f = 0;
	int _nbr_f_prev = 0;
	int _nbr_b = 0;
	int _nbr_i = 0;
	int _nbr_s = 0;
	int _nbr_c = 0;
	int _nbr_bitmap = 0;
	std::vector<float> _f_seen;
	std::vector<float> _f_prev_seen;
};

class KeyframeTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_probe.reset(new KfProbe);
		_t = ZaniVideo::fresh_time();
		// The animator's time is _t when the test starts recording.
		ZaniVideo::frame(_t);
	}

	void TearDown() override
	{
		// The probe goes before the last frame, so that this frame can deal with what its
		// destruction recorded.
		_probe.reset();
		ZaniVideo::frame(ZaniVideo::fresh_time());
	}

	KfProbe& p() { return *_probe; }

	AutoPrimPtr<KfProbe> _probe;
	double _t = 0;
};

}  // namespace

TEST(KeyframeCurveTest, CurvesAtTheirEdges)
{
	struct Case { float x; float step; float inverse; float ease; };
	// step stays 0 until x reaches 1; inverse_step is 1 as soon as x is above 0. The ease is -2x^3
	// + 3x^2, which gives -0.25 + 0.75 = 0.5 at 0.5. It is not clamped: 1.5 gives -6.75 + 6.75 =
	// 0, and -0.5 gives 0.25 + 0.75 = 1.
	const Case cases [] = {
		{ 0.f, 0.f, 0.f, 0.f },
		{ 1e-6f, 0.f, 1.f, (-2 * 1e-6f) * 1e-12f + 3 * 1e-12f },
		{ 0.5f, 0.f, 1.f, 0.5f },
		{ 1.f, 1.f, 1.f, 1.f },
		{ 1.5f, 1.f, 1.f, (-2 * 1.5f) * 2.25f + 3 * 2.25f },
		{ -0.5f, 0.f, 0.f, (-2 * -0.5f) * 0.25f + 3 * 0.25f },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.step, step(c.x)) << c.x;
		EXPECT_EQ(c.inverse, inverse_step(c.x)) << c.x;
		EXPECT_FLOAT_EQ(c.ease, ease_in_ease_out(c.x)) << c.x;
	}
}

TEST_F(KeyframeTest, AssignmentTakesTheValueAtTheNextTickOnceAndLeavesTheAnimator)
{
	// Counts are compared with a baseline because setting up the probe may already have called the
	// handlers.
	const int nbr0 = p()._nbr_f;
	p().f = 5.f;
	// The assigned value can be read back at once through get_mt_value(), while get_cur_value()
	// changes only with the next tick.
	EXPECT_EQ(5.f, p().f.get_mt_value());
	EXPECT_EQ(0.f, p().f.get_cur_value());
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(5.f, p().f.get_cur_value());
	EXPECT_EQ(nbr0 + 1, p()._nbr_f);
	EXPECT_EQ(nbr0 + 1, p()._nbr_f_prev);
	// The pre-change handler still saw the old value.
	EXPECT_EQ(0.f, p()._f_prev_seen.back());
	EXPECT_FALSE(p().f.vt_is_animating());
	EXPECT_EQ(5.f, p().f.get_was_value());
	EXPECT_FALSE(p().is_animating());
}

TEST_F(KeyframeTest, ZeroDurationTakesTheEndValueAtTheFirstTick)
{
	// A keyframe of length 0 is already over at the first tick, so no value between 0 and 3
	// appears.
	p().f.push(3.f, 0, ease_in_ease_out);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(3.f, p().f.get_cur_value());
	EXPECT_FALSE(p().f.vt_is_animating());
}

TEST_F(KeyframeTest, StepSwitchesAtTheEndInverseStepRightAfterTheStart)
{
	struct Case { double at; bool step_val; bool inverse_val; };
	const Case cases [] = {
		{ 0.25, false, true },
		{ 0.75, false, true },
		{ 1.0, true, true },
	};
	KfProbe& q = p();
	AutoPrimPtr<KfProbe> other(new KfProbe);
	// Brings the second probe in without moving time on, so both pushes start at _t and can be
	// compared at the same offsets.
	ZaniVideo::frame(_t);
	q.b.push(true, 1.0, step);
	other->b.push(true, 1.0, inverse_step);
	for (Case const& c : cases)
	{
		ZaniVideo::frame(_t + c.at);
		EXPECT_EQ(c.step_val, q.b.get_cur_value()) << c.at;
		EXPECT_EQ(c.inverse_val, other->b.get_cur_value()) << c.at;
	}
	// Three ticks but one call: the handler runs when the value changes, not on each tick of the
	// keyframe.
	EXPECT_EQ(1, q._nbr_b);
	EXPECT_FALSE(q.b.vt_is_animating());
}

TEST_F(KeyframeTest, IsAnimatingFromThePushUntilTheTickThatEndsTheChain)
{
	p().f.push(1.f, 0.5, ease_in_ease_out);
	// The push is only recorded so far; the primitive counts as animating from the tick that
	// applies it.
	EXPECT_FALSE(p().is_animating());
	ZaniVideo::frame(_t + 0.25);
	EXPECT_TRUE(p().is_animating());
	ZaniVideo::frame(_t + 0.5);
	EXPECT_FALSE(p().is_animating());
	EXPECT_EQ(1.f, p().f.get_cur_value());
}

TEST_F(KeyframeTest, AStopFreezesTheValueOfTheLatestFrame)
{
	p().f.push(10.f, 1.0, ease_in_ease_out);
	ZaniVideo::frame(_t + 0.5);
	EXPECT_FLOAT_EQ(5.f, p().f.get_cur_value());
	const int nbr = p()._nbr_f;
	// The ease is 0.5 at half time, hence 5. Without the stop, the tick at 0.75 would give 8.4375.
	p().f.mt_stop();
	ZaniVideo::frame(_t + 0.75);
	EXPECT_FLOAT_EQ(5.f, p().f.get_cur_value());
	EXPECT_EQ(nbr, p()._nbr_f);
	EXPECT_FALSE(p().f.vt_is_animating());
	ZaniVideo::frame(_t + 2);
	EXPECT_FLOAT_EQ(5.f, p().f.get_cur_value());
}

TEST_F(KeyframeTest, AssignmentDuringAFadeRestartsFromTheValueReached)
{
	p().f.push(10.f, 1.0, ease_in_ease_out);
	ZaniVideo::frame(_t + 0.5);
	// An assignment replaces the running fade, unlike a push, which would queue behind it. The
	// next tick therefore yields 2 and ends the animation.
	p().f = 2.f;
	ZaniVideo::frame(_t + 0.75);
	EXPECT_EQ(2.f, p().f.get_cur_value());
	EXPECT_FALSE(p().f.vt_is_animating());
}

TEST_F(KeyframeTest, APushAfterAChainPlaysBehindIt)
{
	// The second keyframe starts where and when the first ends: it runs from 10 to 20 between 1.0
	// and 2.0, so 1.5 gives 10 + 10 * 0.5 = 15.
	p().f.push(10.f, 1.0, ease_in_ease_out).push(20.f, 1.0, ease_in_ease_out);
	ZaniVideo::frame(_t + 1.0);
	EXPECT_FLOAT_EQ(10.f, p().f.get_cur_value());
	ZaniVideo::frame(_t + 1.5);
	EXPECT_FLOAT_EQ(15.f, p().f.get_cur_value());
	// was_value is the previous tick's value while it animates.
	EXPECT_FLOAT_EQ(10.f, p().f.get_was_value());
	ZaniVideo::frame(_t + 2.0);
	EXPECT_FLOAT_EQ(20.f, p().f.get_cur_value());
	EXPECT_FLOAT_EQ(20.f, p().f.get_was_value());
	EXPECT_FALSE(p().f.vt_is_animating());
}

TEST_F(KeyframeTest, PushingTheCurrentValueAnimatesWithoutCallingHandlers)
{
	const int nbr = p()._nbr_f;
	// Fades from 0 to 0: the keyframe still takes its half second, but no tick sees a change, so
	// neither handler runs.
	p().f.push(0.f, 0.5, ease_in_ease_out);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_TRUE(p().f.vt_is_animating());
	ZaniVideo::frame(_t + 0.5);
	EXPECT_FALSE(p().f.vt_is_animating());
	EXPECT_EQ(nbr, p()._nbr_f);
	EXPECT_EQ(nbr, p()._nbr_f_prev);
}

TEST_F(KeyframeTest, NaNCountsAsAChange)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	p().f = nan;
	ZaniVideo::frame(_t + 0.25);
	const int nbr = p()._nbr_f;
	// NaN compares unequal even to itself, so assigning it again is still a change and calls the
	// handler once more.
	p().f = nan;
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ(nbr + 1, p()._nbr_f);
}

TEST_F(KeyframeTest, ALoopRepeatsWithItsPeriodAlsoAfterMissedFrames)
{
	// Caret blinking: shown the first half of each second.
	p().f.mt_stop();
	// inverse_step jumps to the end value right after the start, so each keyframe holds its value
	// for half a second and the period is 1 s.
	p().f.push(1.f, 0.5, inverse_step).push(0.f, 0.5, inverse_step);
	p().f.loop();
	struct Case { double at; float val; };
	// The position within the period decides: 57.25 falls at 0.25 and shows 1. The step from 10.75
	// to 57.25 skips 46 whole periods in one tick.
	const Case cases [] = {
		{ 0.25, 1.f }, { 0.75, 0.f }, { 1.25, 1.f }, { 3.75, 0.f }, { 10.25, 1.f }, { 10.75, 0.f }, { 57.25, 1.f },
	};
	for (Case const& c : cases)
	{
		ZaniVideo::frame(_t + c.at);
		EXPECT_EQ(c.val, p().f.get_cur_value()) << c.at;
		EXPECT_TRUE(p().f.vt_is_animating());
		EXPECT_TRUE(p().f.is_looping());
	}
	p().f.mt_stop();
	ZaniVideo::frame(_t + 58);
	EXPECT_FALSE(p().f.vt_is_animating());
}

TEST_F(KeyframeTest, APeriodCountsConsumedKeyframes)
{
	// Looping switched on after the first keyframe was played: the period
	// is still 3 s, and the extra second of each period holds the last end value.
	p().f.push(1.f, 1.0, ease_in_ease_out).push(2.f, 1.0, ease_in_ease_out).push(3.f, 1.0, ease_in_ease_out);
	ZaniVideo::frame(_t + 1.25);
	p().f.loop();
	ZaniVideo::frame(_t + 2.5);
	EXPECT_TRUE(p().f.is_looping());
	EXPECT_DOUBLE_EQ(3.0, p().f.get_total_duration());
	// The period starts with the second keyframe, at _t + 1.
	ZaniVideo::frame(_t + 3.5);
	EXPECT_FLOAT_EQ(3.f, p().f.get_cur_value());
	// Half a second into the next period, the second keyframe plays again from its own start
	// value: 1 + (2 - 1) * 0.5 = 1.5.
	ZaniVideo::frame(_t + 4.5);
	EXPECT_FLOAT_EQ(1.5f, p().f.get_cur_value());
}

TEST_F(KeyframeTest, LoopNeedsTwoKeyframesOfPositiveDuration)
{
	struct Case { std::vector<double> durations; bool loops; };
	// One keyframe is not enough, nor are two when one has no duration, even though their total is
	// positive.
	const Case cases [] = {
		{ { 1.0 }, false },
		{ { 1.0, 0.0 }, false },
		{ { 0.0, 0.0, 0.0 }, false },
		{ { 0.5, 0.5 }, true },
	};
	for (Case const& c : cases)
	{
		AutoPrimPtr<KfProbe> q(new KfProbe);
		const double t = ZaniVideo::fresh_time();
		ZaniVideo::frame(t);
		float v = 1;
		for (double d : c.durations)
		{
			q->f.push(v, d, ease_in_ease_out);
			v += 1;
		}
		q->f.loop();
		ZaniVideo::frame(t + 0.25);
		EXPECT_EQ(c.loops, q->f.is_looping()) << c.durations.size();
		// By now the chains that do not loop have run out, so whether f still animates shows the
		// same answer as is_looping().
		ZaniVideo::frame(t + 5);
		EXPECT_EQ(c.loops, q->f.vt_is_animating()) << c.durations.size();
		q->f.mt_stop();
	}
}

TEST_F(KeyframeTest, InitialisationCallsBothHandlersEvenWithoutAChange)
{
	const int nbr = p()._nbr_f;
	const int nbr_prev = p()._nbr_f_prev;
	// Unlike a push of the current value, each mt_init() calls both handlers, so two of them in
	// one transaction count twice.
	p().f.mt_init(0.f);
	p().f.mt_init(0.f);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(nbr + 2, p()._nbr_f);
	EXPECT_EQ(nbr_prev + 2, p()._nbr_f_prev);
}

TEST_F(KeyframeTest, SwitchingTypesTakeTheEndValueWhenTheCurveReachesOne)
{
	p().i.push(7, 1.0, step);
	// 200 characters exceed the in-place buffer of common std::string implementations, so the
	// value owns heap memory while it travels.
	p().s.push(std::string(200, 's'), 1.0, step);
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ(0, p().i.get_cur_value());
	EXPECT_EQ("", p().s.get_cur_value());
	ZaniVideo::frame(_t + 1.0);
	EXPECT_EQ(7, p().i.get_cur_value());
	EXPECT_EQ(std::string(200, 's'), p().s.get_cur_value());
	EXPECT_EQ(1, p()._nbr_s);
}

TEST_F(KeyframeTest, CompositesAssignEveryMember)
{
	p().rect = brn::zgeo::Rect(1, 2, 3, 4);
	p().color.push(brn::zwin::Color(1.f, 0.5f, 0.25f, 0.125f), 0, step);
	ZaniVideo::frame(_t + 0.25);
	const brn::zgeo::Rect r = p().rect.get_cur_value();
	// The first and last members are checked, so a copy that stops early would show.
	EXPECT_EQ(1.f, r._origin._x);
	EXPECT_EQ(4.f, r._size._height);
	const brn::zwin::Color c = p().color.get_cur_value();
	EXPECT_EQ(1.f, c._a);
	EXPECT_EQ(0.125f, c._b);
}

TEST_F(KeyframeTest, TypeBitmapCarriesPixelsAndAnEmptyBitmap)
{
	const brn::zwin::PixArgbLE pix [6] = {};
	p().bitmap.set(3, 2, pix);
	EXPECT_TRUE(p().bitmap.signal());
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(3u, p().bitmap.get_bitmap().get_width());
	EXPECT_EQ(2u, p().bitmap.get_bitmap().get_height());
	// A null pointer is accepted here because an empty bitmap has no pixels to read.
	p().bitmap.set(0, 0, nullptr);
	EXPECT_TRUE(p().bitmap.signal());
	ZaniVideo::frame(_t + 0.5);
	EXPECT_EQ(0u, p().bitmap.get_bitmap().get_width());
	EXPECT_EQ(2, p()._nbr_bitmap);
}

TEST_F(KeyframeTest, TypeBitmapTooLargeForOneAtomIsRefusedWithAnError)
{
	plx_test::LogCapture log;
	const brn::zwin::PixArgbLE pix [1] = {};
	// The size check comes before any pixel is read.
	p().bitmap.set(65536, 8192, pix);
	// The refused bitmap must leave nothing to send: signal() reports failure and the next frame
	// calls no handler.
	EXPECT_FALSE(p().bitmap.signal());
	ASSERT_EQ(1u, log.lines().size());
	EXPECT_EQ(brn::zlog::Debugger::Level_ERROR, log.lines() [0].level);
	ZaniVideo::frame(_t + 0.25);
	EXPECT_EQ(0, p()._nbr_bitmap);
}

// Every owned payload goes exactly once: run, dropped, or still in a
// keyframe when the primitive dies. ASan reports any second deletion.
TEST_F(KeyframeTest, OwnedValuesInAtomsAndKeyframesAreDestroyedExactlyOnce)
{
	// The fixture's probe has a counted property too, so the test compares with the count found
	// here instead of zero.
	const int alive0 = Counted::_nbr_alive;
	{
		AutoPrimPtr<KfProbe> q(new KfProbe);
		const int alive1 = Counted::_nbr_alive;
		q->c = Counted(1);
		q->c.push(Counted(2), 1.0, step).push(Counted(3), 1.0, step);
		q->s = std::string(500, 'l');
		q->s.push("short", 1.0, step);
		ZaniVideo::frame(_t + 0.25);
		EXPECT_EQ(1, q->c.get_cur_value()._val);

		// A transaction dropped without running.
		q->c.push(Counted(4), 1.0, step);
		q->s.push(std::string(300, 'd'), 1.0, step);
		brn::zani::Transaction dropped;
		// Takes the recorded changes out of the master, so later frames cannot apply them.
		// Clearing must then destroy their payloads: 4 and the string of 'd' do not turn up below.
		dropped.take(brn::zani::TransactionMaster::use());
		dropped.clear();

		ZaniVideo::frame(_t + 1.25);
		EXPECT_EQ(2, q->c.get_cur_value()._val);
		EXPECT_EQ("short", q->s.get_cur_value());
		ZaniVideo::frame(_t + 5);
		EXPECT_EQ(3, q->c.get_cur_value()._val);
		// The chain is finished, so q may hold no more values than when it was new.
		EXPECT_EQ(alive1, Counted::_nbr_alive);
		// Dies with keyframes still queued.
		q->c.push(Counted(5), 10.0, step);
		// Moves the value 5 into a keyframe that would end 10 s after its start, so q dies with it
		// still pending.
		ZaniVideo::frame(_t + 5.25);
	}
	// The count is taken after one more frame, which lets the destruction of q complete.
	ZaniVideo::frame(_t + 6);
	EXPECT_EQ(alive0, Counted::_nbr_alive);
}

TEST_F(KeyframeTest, KeyframedScriptureTravelsAsAnOwnedObject)
{
	class TextProbe : public plx_test::ProbePrim
	{
	public:
		TextProbe() : text(*this, &TextProbe::value_changed) {}
		brn::zani::TypeScripture<TextProbe> text;
	};
	AutoPrimPtr<TextProbe> q(new TextProbe);
	brn::zwin::Scripture scr;
	scr.begin_edit();
	scr.insert(0, "Hello");
	scr.end_edit();
	// No frame has run since the probe was created, so creation and assignment together must lead
	// to a single handler call.
	q->text = scr;
	ZaniVideo::frame(_t + 0.25);
	EXPECT_TRUE(q->text.get_cur_value() == scr);
	EXPECT_EQ(1, q->_nbr_changed);
}
