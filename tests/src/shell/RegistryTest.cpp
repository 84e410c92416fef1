// The service and resource registries, and the start-up component that fills them.
#include <gtest/gtest.h>

#include "engine/Modules.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Paths.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/UICamera.h"
#include "src/core/FileStorageService.h"
#include "src/core/MainBootstrapper.h"
#include "src/core/ResourceLocator.h"
#include "src/core/ServiceLocator.h"
#include "src/core/SettingsService.h"
#include "src/economy/GameInfoServices.h"
#include "src/shell/IDialogService.h"
#include "support/EngineFixture.h"

using namespace mechanova;

namespace {

// The registry key for these tests; Id tells two instances apart, which shows the registration the
// locator kept.
class IGreeter : public IService {
 public:
  virtual int Id() const = 0;
};
class Greeter : public IGreeter {
 public:
  explicit Greeter(int id) : id(id) {}
  int Id() const override { return id; }
  int id;
};
// No test registers it, so a lookup by this type takes the missing-service path, and no
// implementation is needed.
class INeverRegistered : public IService {
 public:
  virtual void F() = 0;
};

// Compile-time rule: only interfaces are keys.
static_assert(IsServiceInterface<IGreeter>);
// Greeter derives from IService through IGreeter, yet it is refused because it is concrete.
static_assert(!IsServiceInterface<Greeter>);
static_assert(!IsServiceInterface<IService>);

// Returns the text of the RegistryError that f throws, or an empty string when f returns normally,
// so a call that fails to throw does not match the expected message. Other exception types pass
// through.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RegistryError& e) {
    return e.what();
  }
  return "";
}

TEST(ServiceLocator, LastRegistrationWinsUnlessSingle) {
  // The locator's state is static, so registrations would otherwise leak between tests in one
  // process.
  ServiceLocator::Reset();
  ServiceLocator::RegisterService<IGreeter>(std::make_unique<Greeter>(1), false);
  ServiceLocator::RegisterService<IGreeter>(std::make_unique<Greeter>(2), false);
  EXPECT_EQ(ServiceLocator::Get<IGreeter>()->Id(), 2);
  // With true an existing registration is kept, so 3 is dropped and 2 stays; with false, 2
  // replaced 1 above.
  ServiceLocator::RegisterService<IGreeter>(std::make_unique<Greeter>(3), true);
  EXPECT_EQ(ServiceLocator::Get<IGreeter>()->Id(), 2);
  // Replacement applies to null too: the type stays registered, so Get returns null where it would
  // throw for an unregistered type.
  ServiceLocator::RegisterService<IGreeter>(nullptr, false);
  EXPECT_EQ(ServiceLocator::Get<IGreeter>(), nullptr);  // a registered null reads as null
  ServiceLocator::Reset();
}

TEST(ServiceLocator, MissingServiceFailsWithItsMessage) {
  ServiceLocator::Reset();
  EXPECT_EQ(MessageOf([] { ServiceLocator::Get<INeverRegistered>(); }), "Service not available.");
  EXPECT_FALSE(ServiceLocator::Has<INeverRegistered>());
  // Once its only registration is removed, the type counts as missing again, so Resolve throws
  // rather than returning null.
  Locator locator;
  locator.Register<IGreeter>(std::make_unique<Greeter>(1), false);
  locator.UnRegister<IGreeter>();
  EXPECT_EQ(MessageOf([&] { locator.Resolve<IGreeter>(); }), "Service not available.");
}

// Dialog is put on both templates below and OtherDialog on neither, so a lookup of the latter
// reaches a template without its component.
class Dialog : public engine::Component {};
class OtherDialog : public engine::Component {};

class ResourceLocatorTest : public testing_support::EngineFixture {
 protected:
  // Runs before the base fixture's destructor, so the host still exists while the templates are
  // removed.
  ~ResourceLocatorTest() override {
    // The game's own templates stay for the suites that run next in this process.
    engine::Templates::UnRegister("Dialogs/A");
    engine::Templates::UnRegister("Dialogs/B");
  }
};

TEST_F(ResourceLocatorTest, SecondPathReplacesTheFirstAndEveryFailureHasOneMessage) {
  engine::Templates::Register("Dialogs/A",
                              [](engine::GameObject& root) { root.AddComponent<Dialog>(); });
  engine::Templates::Register("Dialogs/B",
                              [](engine::GameObject& root) { root.AddComponent<Dialog>(); });
  ResourceLocator::Register<Dialog>("Dialogs/A");
  ResourceLocator::Register<Dialog>("Dialogs/B");
  Dialog* d = ResourceLocator::GetInstance<Dialog>();
  ASSERT_NE(d, nullptr);
  // An instance is named after the last part of its path, so this shows that "Dialogs/B" was used;
  // the first path would give "A(Clone)".
  EXPECT_EQ(d->GetGameObject().Name(), "B(Clone)");

  ResourceLocator::Register<OtherDialog>("Dialogs/A");  // template lacks the component
  // Three ways to fail: an unknown path, a template without the component, and a type whose path
  // was removed.
  const std::function<void()> failures[] = {
      [] { ResourceLocator::GetInstance("Dialogs/Nothing"); },
      [] { ResourceLocator::GetInstance<OtherDialog>(); },
      [] {
        // This case changes the registry and must stay last; run earlier, it would turn the
        // missing-component case into another unregistered lookup.
        ResourceLocator::UnRegister<OtherDialog>();
        ResourceLocator::GetInstance<OtherDialog>();
      },
  };
  for (const auto& f : failures) EXPECT_EQ(MessageOf(f), "Resource not available.");
}

class BootstrapperTest : public testing_support::EngineFixture {
 protected:
  ~BootstrapperTest() override { engine::SceneManager::UnRegisterScene("WithBoot"); }
};

TEST_F(BootstrapperTest, InitializesOnceAndSurvivesSceneChanges) {
  engine::SceneManager::RegisterScene("WithBoot", [](engine::Scene& scene) {
    engine::GameObject::Create("Boot", &scene)->AddComponent<MainBootstrapper>();
  });
  engine::SceneManager::LoadScene("WithBoot");
  EXPECT_TRUE(BaseBootstrapper::IsInitialized);
  // Pins the number of paths present after start-up, so a change to that set needs a change here.
  EXPECT_EQ(ResourceLocator::Count(), 10u);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  // The services built so far, in their places.
  EXPECT_TRUE(ServiceLocator::Has<IFileStorageService>());
  EXPECT_TRUE(ServiceLocator::Has<ISettingsService>());
  EXPECT_TRUE(ServiceLocator::Has<IDialogService>());
  EXPECT_TRUE(ServiceLocator::Has<IGameInfoServices>());
  // A handle rather than a raw pointer, so the check after the next load can tell whether the
  // object is still alive.
  engine::Handle<engine::GameObject> first(engine::GameObject::Find("Boot"));
  // A second start-up component in the next scene registers nothing anew.
  ResourceLocator::Reset();
  engine::SceneManager::LoadScene("WithBoot");
  // Stays at zero after the Reset above; a repeated registration would fill the registry again.
  EXPECT_EQ(ResourceLocator::Count(), 0u);
  EXPECT_TRUE(first);
  // The first object lives in the persistent scene, which is how it outlasts the load.
  EXPECT_EQ(&first->GetScene(), &engine::SceneManager::PersistentScene());
}

TEST_F(BootstrapperTest, ScreenshotNameIsAGuidInsideTheDataFolder) {
  std::string path = MainBootstrapper::ScreenshotPath();
  std::filesystem::path p(path);
  EXPECT_EQ(p.parent_path(), engine::Paths::DataPath());
  std::string name = p.filename().string();
  // A GUID of 36 characters plus the 8 of "_scr.png" makes 44. The check is fatal because
  // substr(36) throws on a name shorter than 36.
  ASSERT_EQ(name.size(), 36u + 8u);
  EXPECT_TRUE(engine::Guid::IsValid(name.substr(0, 36)));
  EXPECT_EQ(name.substr(36), "_scr.png");
}

}  // namespace

namespace {

// Reports the value of open and opens nothing; the flag starts as true, as if a dialog were
// showing.
class FakeDialogs : public IDialogService {
 public:
  bool HasOpenedDialogs() const override { return open; }
  BaseDialog* GetLastDialog() const override { return nullptr; }
  bool open = true;

 protected:
  BaseDialog* OpenDialog(detail::TypeKey, const DialogFactory&, bool, std::function<void()>,
                         DialogParams) override {
    return nullptr;
  }
  BaseDialog* OpenedDialog(detail::TypeKey) const override { return nullptr; }
};

TEST_F(BootstrapperTest, UIInputStaysBlockedWhileADialogIsOpen) {
  auto* boot = engine::GameObject::Create("Boot")->AddComponent<MainBootstrapper>();
  auto dialogs = std::make_unique<FakeDialogs>();
  // Taken before the move, since the registry then owns the service; the pointer is good only
  // while it stays registered.
  FakeDialogs* fake = dialogs.get();
  ServiceLocator::RegisterService<IDialogService>(std::move(dialogs));
  // Blocked by hand first, so both outcomes show: the block remains while a dialog is open, and
  // DisableUICamera lifts it once none is, whatever its name suggests.
  engine::UICamera::IsDisabled = true;
  boot->DisableUICamera();
  EXPECT_TRUE(engine::UICamera::IsDisabled);
  fake->open = false;
  boot->DisableUICamera();
  EXPECT_FALSE(engine::UICamera::IsDisabled);
}

TEST_F(BootstrapperTest, KeySWritesAScreenshotIntoTheDataFolder) {
  // Unlike ShellTest, this fixture does not install the standard modules itself.
  engine::InstallStandardModules(Host().GetRunner());
  engine::SceneManager::RegisterScene("WithBoot", [](engine::Scene& scene) {
    engine::GameObject::Create("Boot", &scene)->AddComponent<MainBootstrapper>();
  });
  engine::SceneManager::LoadScene("WithBoot");
  Step(2);
  Host().GetRunner().PushEvent(engine::InputInjector::KeyDown(engine::KeyCode::S));
  Step(2);
  int pngs = 0;
  // The folder is new for this test and the GUID part varies, so files are counted by suffix. No
  // key-up is pushed, so a count of one also shows that a held key does not repeat the shot.
  for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
    if (entry.path().string().ends_with("_scr.png")) ++pngs;
  }
  EXPECT_EQ(pngs, 1);
}

}  // namespace
