// Reading a window description: what it builds, in which order, and how it fails.
#include "LayerFixture.h"
#include "components/DescriptionReader.h"
#include "components/StoredProperties.h"

struct BadDescription {
  const char* name;
  const char* text;
  const char* message;  // a part of the error's message
};

class DescriptionErrorTest : public LayerTest,
                             public ::testing::WithParamInterface<BadDescription> {};

TEST_P(DescriptionErrorTest, FailsConstructionNamingWhatAndWhere) {
  const BadDescription& c = GetParam();
  TTestForm::nextDescription = c.text;
  try {
    components::Application->CreateForm(form);
    FAIL() << "no error";
  } catch (const runtime::EReadError& e) {
    EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
  }
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(components::Application->MainForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionErrorTest,
    ::testing::Values(
        BadDescription{"Empty", "", "empty"},
        BadDescription{"NoEnd", "object F: TTestForm\n  Width = 3\n",
                       "line 2: object F has no end"},
        BadDescription{"OtherClass", "object F: TOther\nend\n", "of class TOther, not TTestForm"},
        BadDescription{"UnknownClass", "object F: TTestForm\n  object W: TWidget\n  end\nend\n",
                       "line 2: unknown class TWidget of W"},
        BadDescription{"UnknownProperty", "object F: TTestForm\n  Colour = clRed\nend\n",
                       "line 2: unknown property Colour of F (TTestForm)"},
        BadDescription{"UnknownHandler", "object F: TTestForm\n  OnCreate = Missing\nend\n",
                       "line 2: property OnCreate of F: unknown handler Missing"},
        BadDescription{"WrongHandlerKind", "object F: TTestForm\n  OnCreate = KeyPressed\nend\n",
                       "handler KeyPressed takes other arguments"},
        BadDescription{"WrongValueKind", "object F: TTestForm\n  Width = 'wide'\nend\n",
                       "property Width of F: expected an integer"},
        BadDescription{"NoEquals", "object F: TTestForm\n  Width 5\nend\n",
                       "line 2: expected 'Name = value'"},
        BadDescription{"OpenString", "object F: TTestForm\n  Caption = 'abc\nend\n",
                       "no closing quote"},
        BadDescription{"BadNumber", "object F: TTestForm\n  Width = 12px\nend\n",
                       "'12px' is not a number"},
        BadDescription{"TextAfterEnd", "object F: TTestForm\nend\nend\n",
                       "line 3: unexpected text after the last end"},
        BadDescription{"ControlInTimer",
                       "object F: TTestForm\n  object Timer: TTimer\n    object Edit: TEdit\n"
                       "    end\n  end\nend\n",
                       "Edit is a control but Timer cannot hold one"},
        BadDescription{"ControlInButton",
                       "object F: TTestForm\n  object Button: TButton\n    object Edit: TEdit\n"
                       "    end\n  end\nend\n",
                       "Edit is a control but Button cannot hold one"},
        BadDescription{"LowestFontHeight",
                       "object F: TTestForm\n  Font.Height = -2147483648\nend\n",
                       "property Font.Height of F: a font height lies within -32767 and 32767"},
        BadDescription{"FontHeightPastTheBound",
                       "object F: TTestForm\n  Font.Height = 32768\nend\n",
                       "a font height lies within"},
        BadDescription{"ColourBelowTheRange", "object F: TTestForm\n  Color = -2147483649\nend\n",
                       "property Color of F: the colour is out of range"},
        BadDescription{"ColourOfNoKind", "object F: TTestForm\n  Color = 'red'\nend\n",
                       "property Color of F: expected a name"},
        // Accepted and then ignored they would promise what nothing does.
        BadDescription{"DefaultButton",
                       "object F: TTestForm\n  object Button: TButton\n    Default = True\n"
                       "  end\nend\n",
                       "property Default of Button: a default or cancel button is not supported"},
        BadDescription{"CancelButton",
                       "object F: TTestForm\n  object Button: TButton\n    Cancel = False\n"
                       "  end\nend\n",
                       "a default or cancel button is not supported"},
        BadDescription{"SelectionRange",
                       "object F: TTestForm\n  object Bar: TTrackBar\n    SelEnd = 5\n"
                       "  end\nend\n",
                       "property SelEnd of Bar: a selection range is not supported"},
        BadDescription{"NegativeMaxLength",
                       "object F: TTestForm\n  object Edit: TEdit\n    MaxLength = -1\n"
                       "  end\nend\n",
                       "a length cannot be negative"},
        BadDescription{"FieldOfOtherClass",
                       "object F: TTestForm\n  object Edit: TButton\n  end\nend\n",
                       "Field Edit of class TTestForm does not hold a TButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerTest, ParsesValuesOfEveryKind) {
  const components::DescriptionObject root = components::ParseDescription(
      "// a comment\nobject F: TTestForm\n  Caption = 'it''s'\n  Left = -8\n  Color = clRed\n"
      "  Font.Style = [fsBold, fsItalic]\n  Font.Name = ''\nend\n");
  ASSERT_EQ(root.properties.size(), 5u);
  EXPECT_EQ(std::get<std::string>(root.properties[0].value), "it's");
  EXPECT_EQ(std::get<std::int64_t>(root.properties[1].value), -8);
  EXPECT_EQ(std::get<components::Identifier>(root.properties[2].value).name, "clRed");
  EXPECT_EQ(std::get<components::IdentifierSet>(root.properties[3].value),
            (components::IdentifierSet{"fsBold", "fsItalic"}));
  EXPECT_EQ(std::get<std::string>(root.properties[4].value), "");
  EXPECT_EQ(root.properties[1].line, 4);
}

TEST_F(LayerTest, BindsEventsWhenReadSoEarlierValuesRaiseNothing) {
  // OnChange stands before Text here, yet reading Text raises nothing: the form is loading.
  Create(
      InPanel("    object Edit: TEdit\n      OnChange = EditChanged\n      Text = 'abc'\n    end\n"
              "    object Bar: TTrackBar\n      Max = 90\n      Min = 1\n      Position = 45\n"
              "      OnChange = BarChanged\n    end\n"));
  EXPECT_TRUE(form->calls.empty());
  EXPECT_EQ(form->Edit->Text(), "abc");
  EXPECT_EQ(form->Bar->Position(), 45);
  EXPECT_EQ(form->Edit->Parent(), form->Panel);
  EXPECT_EQ(form->Edit->Owner(), form);
  // After loading a write of the text raises OnChange before it returns, and only for a change.
  form->Edit->SetText("abc");
  EXPECT_TRUE(form->calls.empty());
  form->Edit->SetText("abd");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Change:abd"}));
}

TEST_F(LayerTest, RaisesOnCreateOnceAfterTheWholeDescription) {
  Create(
      "object F: TTestForm\n  OnCreate = Created\n  object Edit: TEdit\n    Text = 'x'\n"
      "    OnChange = EditChanged\n  end\nend\n");
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Created"}));
  EXPECT_EQ(components::Application->MainForm(), form);
}

TEST_F(LayerTest, ErrorInOnCreateIsReportedAndConstructionGoesOn) {
  Create("object F: TTestForm\n  OnCreate = Failing\nend\n");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Failing"}));
  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  EXPECT_EQ(sim.MessageBoxes()[0].request.text, "broken.");
}

TEST_F(LayerTest, SliderKeepsItsPositionInRangeAsValuesArrive) {
  struct Case {
    const char* lines;
    std::int32_t min, max, position;
  };
  const Case cases[] = {
      {"Max = 90\n Min = 1\n", 1, 90, 1},  // 0 moves up to the new minimum
      {"Max = 90\n Position = 200\n", 0, 90, 90},
      {"Position = 5\n", 0, 10, 5},
      {"Min = 20\n", 20, 20, 20},  // a minimum above the maximum raises it
      {"Position = 8\n Max = 4\n", 0, 4, 4},
  };
  for (const Case& c : cases) {
    Create(InPanel(std::string("    object Bar: TTrackBar\n") + c.lines + "    end\n"));
    EXPECT_EQ(form->Bar->Min(), c.min) << c.lines;
    EXPECT_EQ(form->Bar->Max(), c.max) << c.lines;
    EXPECT_EQ(form->Bar->Position(), c.position) << c.lines;
  }
}

TEST_F(LayerTest, ReadsColoursAsNamesOrIntegersSignedOrUnsignedAndFontHeightsUpToTheBound) {
  struct Case {
    const char* lines;
    components::TColor color;
    std::int32_t fontHeight;
  };
  const Case cases[] = {
      {"  Color = clRed\n", components::clRed, -11},
      {"  Color = 255\n", components::clRed, -11},
      // The system colour clBtnFace with its top bit set, stored unsigned and signed.
      {"  Color = 2147483663\n", components::clBtnFace, -11},
      {"  Color = -2147483633\n", components::clBtnFace, -11},
      {"  Color = 4294967295\n", 0xFFFFFFFFu, -11},
      {"  PixelsPerInch = 120\n  Font.Height = -32767\n", components::clBtnFace, -32767},
      {"  PixelsPerInch = 120\n  Font.Height = 32767\n", components::clBtnFace, 32767},
      // The density step (120 on this screen against 1 in the description) keeps the bound.
      {"  PixelsPerInch = 1\n  Font.Height = -32767\n", components::clBtnFace, -32767},
      {"  PixelsPerInch = 1\n  Font.Height = 300\n", components::clBtnFace, 32767},
  };
  for (const Case& c : cases) {
    Create(std::string("object F: TTestForm\n") + c.lines + "end\n");
    EXPECT_EQ(form->Color(), c.color) << c.lines;
    EXPECT_EQ(form->Font().Height, c.fontHeight) << c.lines;
    delete form;
    form = nullptr;
  }
}
