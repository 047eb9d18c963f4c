// The window as the description builds it: its controls, their places and their settings.
#include "ProgramFixture.h"

TEST_F(ProgramTest, DescriptionBuildsTheControlsInTheirPlaces) {
  Run([](sim::SimBackend& s) {
    struct Place {
      const components::TControl* control;
      components::TRect bounds;
    };
    // Each rectangle is left, top, right, bottom, so Panel1 is 521 - 448 = 73 high and Edit1 is 97
    // - 8 = 89 wide.
    const Place places[] = {
        {Form1->Panel1, {-8, 448, 681, 521}},
        {Form1->Edit1, {8, 40, 97, 64}},
        {Form1->Button1, {104, 40, 185, 65}},
        {Form1->TrackBar1, {192, 40, 681, 57}},
    };
    // The component and its peer in the backend are compared separately, so a place that was
    // stored but not passed on would show.
    for (const Place& p : places) {
      EXPECT_EQ(p.control->BoundsRect(), p.bounds) << p.control->Name();
      EXPECT_EQ(s.PeerBounds(p.control->Name()), p.bounds) << p.control->Name();
    }
    // The labels take their size from their text, so they are left out of the table; Label2's size
    // is checked at the end.
    EXPECT_EQ(Form1->Label1->Left(), 8);
    EXPECT_EQ(Form1->Label2->Left(), 200);
    EXPECT_EQ(Form1->Panel1->Parent(), Form1);
    // The casts give the braced list a single element type, which the loop cannot deduce from
    // pointers to different classes.
    for (const components::TControl* c :
         {static_cast<const components::TControl*>(Form1->Label1),
          static_cast<const components::TControl*>(Form1->Edit1),
          static_cast<const components::TControl*>(Form1->TrackBar1)})
      EXPECT_EQ(c->Parent(), Form1->Panel1) << c->Name();
    EXPECT_EQ(Form1->Panel1->Caption(), " ");
    EXPECT_EQ(Form1->Panel1->BevelOuter(), components::TBevelCut::bvRaised);
    EXPECT_EQ(Form1->Edit1->TabOrder(), 0);
    EXPECT_EQ(Form1->Button1->TabOrder(), 1);
    EXPECT_EQ(Form1->TrackBar1->TabOrder(), 2);
    EXPECT_EQ(Form1->TrackBar1->Min(), 1);
    EXPECT_EQ(Form1->TrackBar1->Max(), 90);
    EXPECT_EQ(Form1->TrackBar1->Frequency(), 1);
    EXPECT_EQ(Form1->TrackBar1->PageSize(), 2);
    EXPECT_EQ(Form1->TrackBar1->TickMarks(), components::TTickMark::tmBottomRight);
    EXPECT_EQ(Form1->Font().Name, "MS Sans Serif");
    EXPECT_EQ(Form1->Font().Height, -13);
    EXPECT_EQ(Form1->Color(), components::clBtnFace);
    EXPECT_EQ(Form1->Left(), 616);
    EXPECT_EQ(Form1->Top(), 141);
    // The labels fit their captions.
    const components::TSize size = s.TextExtent(Form1->Font(), "Speed:=45");
    // The description's caption is SPEED:= in capitals, so a match with the text written by
    // FormCreate shows the label was measured again.
    EXPECT_EQ(Form1->Label2->Width(), size.cx);
    EXPECT_EQ(Form1->Label2->Height(), size.cy);
  });
}
