// A handful of surfaces against their approved pictures in approved/, so that a change to how
// they are drawn shows in review. After a wanted change, take the new pictures with
//   BRINDLEX_APPROVE_PICTURES=1 build/dev/tests/host/gallery/host_approved_pictures_tests
// and commit approved/ with the change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/binding/hosted_brindlex.hpp"
#include "host/cli/preview_pictures.hpp"
#include "host/text/freetype_measurer.hpp"
#include "tests/support/build_paths.hpp"

namespace brindlex::host {
namespace {

// One of each surface, in states that tell the presentations apart, on both systems.
const std::vector<std::string> handful{
    "en.L.393.paused.lock-screen.ios-17-0.svg",
    "en.L.393.recording-live-timer.dynamic-island-expanded.ios-17-0.svg",
    "en.L.393.interrupted-with-detail.dynamic-island-compact.ios-16-4.svg",
    "en.L.393.saved.dynamic-island-minimal.ios-17-0.svg",
    "en.L.393.widget.systemsmall-widget.ios-17-0.svg",
    // Where else the phone shows the activity.
    "en.L.393.paused.dynamic-island-minimal-attached.ios-17-0.svg",
    "en.L.393.recording-live-timer.dynamic-island-minimal-detached.ios-16-4.svg",
    "en.L.393.recording-live-timer.standby-full-screen-night.ios-17-0.svg",
    "en.L.393.saved.standby-small-beside-widgets.ios-17-0.svg",
    "en.L.393.interrupted-with-detail.always-on-lock-screen.ios-17-0.svg",
};

TEST(ApprovedPictures, AreStoredOneElementALine) {
  EXPECT_EQ(approvedForm("<svg width=\"2\"><g><rect x=\"0\"/><text>a &lt; b</text></g></svg>\n"),
            "<svg width=\"2\">\n"
            "<g>\n"
            "<rect x=\"0\"/>\n"
            "<text>a &lt; b</text>\n"
            "</g>\n"
            "</svg>\n");
}

TEST(ApprovedPictures, TheStoredFormGivesBackTheDrawingByteForByte) {
  // Line breaks the drawing has itself beside its tags, wherever they stand, read back as they
  // were: no two drawings are stored alike.
  const std::string drawings[] = {
      "",       ">",          "><",          ">\n<",         ">\n",       ">\n\n",       "\n>\n<\n",
      "a>b<c>", "<a>\n\n<b>", "<a>\n</a>\n", "<a/><b/>\n\n", "<t>\n</t>", "<svg></svg>", "<svg></svg>\n",
  };
  for (const std::string& drawing : drawings) {
    EXPECT_EQ(drawnForm(approvedForm(drawing)), drawing) << drawing;
    for (const std::string& other : drawings) {
      if (other != drawing) {
        EXPECT_NE(approvedForm(other), approvedForm(drawing)) << drawing << " and " << other;
      }
    }
  }
}

TEST(ApprovedPictures, AHandfulOfSurfacesAreDrawnAsApproved) {
  auto measurer = FreeTypeMeasurer::open();
  ASSERT_TRUE(measurer) << measurer.error().message();
  PreviewRequest request;
  request.title = "Interview with Ada";
  request.settings.now = approvedPictureMoment;
  const PreviewMatrix matrix{{platform::Locale::named("en")}, {ContentSizeCategory::large}, {Device::width393}};
  auto all = previewPictures(hostedBrindlex(), request, matrix, *measurer);
  ASSERT_TRUE(all) << all.error().message;
  std::vector<PreviewPicture> pictures;
  for (PreviewPicture& picture : *all) {
    if (std::ranges::find(handful, picture.name) != handful.end()) pictures.push_back(std::move(picture));
  }
  ASSERT_EQ(pictures.size(), handful.size()) << "a picture of the handful is no longer drawn";

  const std::filesystem::path approved = test_paths::approvedPicturesDir;
  if (std::getenv("BRINDLEX_APPROVE_PICTURES") != nullptr) {
    auto written = approvePictures(pictures, approved);
    ASSERT_TRUE(written) << written.error().message;
  }
  auto differences = comparePictures(pictures, approved);
  ASSERT_TRUE(differences) << differences.error().message;
  EXPECT_EQ(describeDifferences(*differences), "")
      << "drawn otherwise than approved; if that is wanted, run this test with BRINDLEX_APPROVE_PICTURES=1 and "
         "commit "
      << approved.string();
}

}  // namespace
}  // namespace brindlex::host
