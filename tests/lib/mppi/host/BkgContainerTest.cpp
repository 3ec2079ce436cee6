#include "mppi/host/BkgContainer.h"

#include "lib/mppi/support/DspStub.h"

#include <gtest/gtest.h>

#include <string>

using namespace mppi;

namespace
{

class Bkg : public BkgInterface
{
public:
	Bkg(std::string& trace, char id) : _trace(trace), _id(id) {}
	std::string& _trace;
	char _id;
	DspInterface* _dsp_ptr = nullptr;

protected:
	void do_process() override { _trace += _id; }
	DspInterface* do_get_dsp() const override { return _dsp_ptr; }
	void do_set_dsp(DspInterface& dsp) override { _dsp_ptr = &dsp; }
};

}  // namespace

TEST(BkgContainer, runs_its_parts_in_push_order)
{
	std::string trace;
	Bkg a(trace, 'a');
	Bkg b(trace, 'b');
	Bkg c(trace, 'c');
	BkgContainer cont;
	cont.process();
	EXPECT_EQ("", trace);

	cont.push(a);
	cont.push(b);
	cont.push(c);
	cont.process();
	EXPECT_EQ("abc", trace);

	cont.pop();
	cont.process();
	EXPECT_EQ("abcab", trace);
}

TEST(BkgContainer, keeps_its_dsp_to_itself_and_through_restore)
{
	std::string trace;
	Bkg a(trace, 'a');
	BkgContainer cont;
	EXPECT_EQ(nullptr, cont.get_dsp());
	cont.push(a);
	plx_test::DspStub dsp;
	cont.set_dsp(dsp);
	EXPECT_EQ(&dsp, cont.get_dsp());
	EXPECT_EQ(nullptr, a.get_dsp());

	cont.restore();
	cont.process();
	EXPECT_EQ("", trace);
	EXPECT_EQ(&dsp, cont.get_dsp());
	cont.pop();
}
