// A headless frame of the toolkit: a Russian label, a button with its caption and a dialog
// with a faded group, written as a PNG to the temporary folder so it can be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "UITestScene.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

using namespace engine;
using namespace ui_test;

namespace {

class ScreenshotTest : public UIScreenTest {
 protected:
  // Pixels in a screen rectangle (origin bottom left) that differ from the background.
  int InkIn(glm::vec2 center, glm::vec2 half) {
    Display* display = Display::Current();
    int ink = 0;
    for (int y = static_cast<int>(center.y - half.y); y < center.y + half.y; ++y) {
      for (int x = static_cast<int>(center.x - half.x); x < center.x + half.x; ++x) {
        uint8_t rgba[4];
        display->PixelAt(x, display->Height() - 1 - y, rgba);
        if (rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200) ++ink;  // white glyphs
      }
    }
    return ink;
  }

  UILabel* Label(const std::string& name, const std::string& text, glm::vec2 at,
                 GameObject* parent = nullptr) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(kUiLayer);
    object->GetTransform().SetParent(&(parent ? parent : root)->GetTransform(), false);
    object->GetTransform().SetLocalPosition({at, 0});
    auto* label = object->AddComponent<UILabel>(text);
    label->width = 900;
    label->height = 90;
    label->fontSize = 56;
    label->depth = 10;
    return label;
  }
};

TEST_F(ScreenshotTest, RussianLabelAndButtonRenderLegibly) {
  ASSERT_TRUE(TextCache::HasFont("DejaVuSans"));
  ASSERT_TRUE(TextCache::HasFont("DejaVuSans-Bold"));

  LocalizationManager strings;
  ASSERT_TRUE(strings.ChangeLanguage("ru"));

  UILabel* title = Label("Title", "Уровень пройден! Ещё раз?", {0, 300});
  title->effectStyle = UILabel::Effect::Outline;
  title->effectColor = Color::FromBytes(0, 117, 172);
  // A long text wraps within its width and shrinks to fit its height.
  UILabel* mission = Label("Mission", strings.GetTextValue("MissionText1"), {0, 190});
  mission->width = 1100;
  mission->height = 110;
  mission->fontSize = 40;

  GameObject* button = UIObject("ButtonBuy", {0, 40}, {420, 144});
  button->AddComponent<UIButton>();
  UILabel* caption = Label("Caption", strings.GetTextValue("BUY"), {0, 6}, button);
  caption->fontStyle = UILabel::FontStyle::Bold;
  caption->width = 380;
  caption->effectStyle = UILabel::Effect::Shadow;
  caption->effectColor = Color::FromBytes(20, 90, 20, 200);

  Label("Small", "Время: 02:15 · Жизни: 5 · Gems: 120", {0, -90})->fontSize = 30;

  // A dialog panel, half faded, over the lower part of the screen.
  GameObject* dialog = GameObject::Create("Dialog");
  dialog->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
  dialog->GetTransform().SetLocalPosition({0, -330, 0});
  dialog->AddComponent<CanvasGroup>()->alpha = 0.9f;
  auto* panel = dialog->AddComponent<Image>("Panel");
  panel->width = 900;
  panel->height = 280;
  panel->border = {60, 60, 60, 60};  // the frame keeps its width, the paper stretches
  GameObject* textObject = GameObject::Create("Message");
  textObject->GetTransform().SetParent(&dialog->GetTransform(), false);
  auto* message = textObject->AddComponent<Text>("Нет жизней. Купить ещё?");
  message->width = 800;
  message->height = 200;
  message->fontSize = 44;
  message->color = Color::FromBytes(40, 40, 60);

  Step(2);
  auto path = std::filesystem::temp_directory_path() / "mechanova-ui-frame.png";
  ASSERT_TRUE(Display::Current()->SaveScreenshot(path.string()));
  EXPECT_TRUE(std::filesystem::exists(path));

  // The title's glyphs are there, in a band as wide as the text, and the caption's too.
  EXPECT_GT(InkIn(UiScreen({0, 300}), {280, 20}), 1500);
  EXPECT_GT(InkIn(UiScreen({0, 46}), {80, 14}), 300);
  // No glyph strays far outside the title's band.
  EXPECT_EQ(InkIn(UiScreen({0, 420}), {300, 15}), 0);
}

TEST_F(ScreenshotTest, SlicedPanelAtFractionalPlacesHasNoSeams) {
  GameObject* dialog = GameObject::Create("Dialog");
  dialog->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
  dialog->GetTransform().SetLocalPosition({0.37f, 0.61f, 0});
  auto* panel = dialog->AddComponent<Image>("Panel");
  panel->width = 901.3f;
  panel->height = 283.7f;
  panel->border = {61.1f, 59.3f, 60.7f, 58.9f};
  Step(2);
  Display* display = Display::Current();
  uint8_t background[4];
  display->PixelAt(4, 4, background);
  // Down the middle and across it, every pixel inside the frame is the panel's.
  auto isBackground = [&](int x, int y) {
    uint8_t rgba[4];
    display->PixelAt(x, y, rgba);
    return rgba[0] == background[0] && rgba[1] == background[1] && rgba[2] == background[2];
  };
  for (int y = 360 - 80; y <= 360 + 80; ++y) EXPECT_FALSE(isBackground(640, y)) << "row " << y;
  for (int x = 640 - 280; x <= 640 + 280; ++x) EXPECT_FALSE(isBackground(x, 360)) << "col " << x;
}

TEST_F(ScreenshotTest, UnchangedLabelsRenderTheirTextOnce) {
  Label("Count", "Уровень 12", {0, 0});
  Step();
  TextCache::ResetStats();
  Step(30);
  EXPECT_EQ(TextCache::GetStats().rendered, 0u);
  EXPECT_GE(TextCache::GetStats().hits, 30u);
}

}  // namespace

namespace {

TEST(TextCacheTest, DropsTheLeastRecentlyUsedPicturesBeyondItsCapacity) {
  TextCache::Clear();
  TextRenderStyle style;
  style.pixelSize = 12;
  auto first = TextCache::Render(style, "Жизни 0");
  for (size_t i = 1; i < TextCache::kCapacity + 40; ++i) {
    TextCache::Render(style, "Жизни " + std::to_string(i));
    if (i % 100 == 0) TextCache::Render(style, "Жизни 0");  // kept in use
  }
  EXPECT_EQ(TextCache::Size(), TextCache::kCapacity);
  TextCache::ResetStats();
  EXPECT_EQ(TextCache::Render(style, "Жизни 0"), first);
  TextCache::Render(style, "Жизни 1");  // long unused: made again
  EXPECT_EQ(TextCache::GetStats().hits, 1u);
  EXPECT_EQ(TextCache::GetStats().rendered, 1u);
  EXPECT_LE(TextCache::Bytes(), TextCache::kMaxBytes);
  EXPECT_EQ(TextCache::Render(style, ""), nullptr);
  TextCache::Clear();
}

}  // namespace

namespace {

class OutlinedTextTest : public UIScreenTest {};

TEST_F(OutlinedTextTest, ALineThatJustFitsKeepsItsOutlineOnTheSameLine) {
  // One canvas unit per screen pixel, so the text is rendered at the size it is measured.
  dialogCanvas->GetComponent<Canvas>()->referenceHeight = 720;
  GameObject* object = GameObject::Create("Caption");
  object->GetTransform().SetParent(&dialogCanvas->GetTransform(), false);
  auto* text = object->AddComponent<Text>("Продолжить");
  text->fontSize = 40;
  text->fontStyle = Text::FontStyle::Bold;
  text->effect = TextEffect::Outline;
  text->effectColor = Color::FromBytes(255, 0, 0);
  text->effectDistance = {3.0f, 3.0f};
  TextRenderStyle measure;
  measure.font = "DejaVuSans-Bold";
  measure.pixelSize = 40;
  glm::ivec2 line = TextCache::Measure(measure, text->text);
  text->width = static_cast<float>(line.x + 1);  // the fill just fits on one line
  text->height = 80.0f;
  Step(2);

  // Nothing of the outline above the line: a second line of outline would be drawn there.
  Display* display = Display::Current();
  int above = 0;
  for (int y = 0; y < 360 - 45; ++y) {
    for (int x = 640 - line.x / 2 - 10; x < 640 + line.x / 2 + 10; ++x) {
      uint8_t rgba[4];
      display->PixelAt(x, y, rgba);
      if (rgba[0] > 150 && rgba[1] < 80 && rgba[2] < 80) ++above;
    }
  }
  EXPECT_EQ(above, 0);
}

}  // namespace
