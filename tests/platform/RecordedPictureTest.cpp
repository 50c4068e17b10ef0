/*
 * Checks when recorded art is reused and when it is recorded again, and that it lands where
 * directly drawn shapes would. Frame draws Art through the one picture the fixture keeps, while
 * Shapes draws Art straight into a list as the reference. Both use the same camera and object, so
 * a test changes those and compares the results, with the recordings counter telling whether the
 * picture ran Art again.
 */
#include "platform/render/RecordedPicture.h"

#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMetrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rg::platform {
namespace {

// A rectangle and a triangle around the object's origin, counting how often it is drawn.
class RecordedPictureTest : public ::testing::Test {
protected:
    RecordedPictureTest() {
        GameObject& cameraObject = scene.CreateObject("camera");
        camera = &cameraObject.AddComponent<Camera>();
        object = &scene.CreateObject("thing").transform();
        object->SetPosition({1.5f, -0.5f, 0});
    }

    void Art(WorldPainter& p) {
        ++recordings;
        p.FillRect({0.5f, 0.25f}, {1, 0.5f}, Color::Hex(0xFF0000));
        const Vector2 tri[] = {{-1, 0}, {0, 1.2f}, {0.3f, -0.4f}};
        p.FillConvex(tri, Color{0, 0, 1, 0.5f});
    }

    // One frame: the picture drawn with its art at local `at`.
    DrawList Frame(int key = 0, Vector2 at = {}) {
        DrawList list;
        WorldPainter painter(list, *camera, *object, metrics);
        // Art runs only if the picture calls this function, which is what makes the counter a
        // measure of recording.
        picture.Draw(painter, at, key, [&](WorldPainter& p) { Art(p); });
        return list;
    }

    // The same art drawn as shapes, moved by local `at`.
    DrawList Shapes(Vector2 at = {}) {
        DrawList list;
        WorldPainter painter(list, *camera, *object, metrics);
        Art(painter);
        // Takes back the count Art just added, so that recordings covers the picture's calls
        // alone.
        --recordings;
        // Art was painted at the object's origin, so the list is shifted by the difference of two
        // screen points; the origin's own screen position is already in the vertices.
        list.Offset(painter.ToScreen(at) - painter.ToScreen({0, 0}));
        return list;
    }

    Scene scene;
    Camera* camera = nullptr;
    Transform* object = nullptr;
    TextMetrics metrics;
    // Lives as long as the fixture, while each frame's DrawList is new, so reuse can be seen
    // across frames.
    RecordedPicture<int> picture;
    int recordings = 0;
};

// The picture at its place shows what the shapes there would, wherever the object and the camera
// stand, and it is the same picture while only they move.
TEST_F(RecordedPictureTest, IsReusedWhileOnlyThePlaceChangesAndLandsWhereTheShapesWould) {
    // Holding the pointer keeps the first picture alive, so an equal address later can't be a new
    // picture in freed memory.
    std::shared_ptr<const DrawList> first;
    struct Place {
        Vector3 object, camera;
        Vector2 at;
    };
    for (const Place& place : {Place{{1.5f, -0.5f, 0}, {0, 0, -10}, {0, 0}}, Place{{-3.2f, 2.1f, 0}, {0, 0, -10}, {0, 0.07f}},
                               Place{{-3.2f, 2.1f, 0}, {4.4f, -1.3f, -10}, {-0.3f, 0.2f}}}) {
        object->SetPosition(place.object);
        camera->transform().SetPosition(place.camera);
        const DrawList frame = Frame(0, place.at);
        ASSERT_EQ(frame.Pictures().size(), 1u);
        const PictureUse& use = frame.Pictures()[0];
        if (!first) first = use.picture;
        EXPECT_EQ(use.picture, first) << "moving does not record the art again";
        const DrawList shapes = Shapes(place.at);
        ASSERT_EQ(use.picture->Vertices().size(), shapes.Vertices().size());
        for (std::size_t i = 0; i < shapes.Vertices().size(); ++i) {
            // A recorded vertex plus the use's offset gives the screen position, compared within a
            // small tolerance for float rounding.
            const Vertex& v = use.picture->Vertices()[i];
            EXPECT_NEAR(v.position.x + use.at.x, shapes.Vertices()[i].position.x, 1e-3f);
            EXPECT_NEAR(v.position.y + use.at.y, shapes.Vertices()[i].position.y, 1e-3f);
            EXPECT_EQ(v.color, shapes.Vertices()[i].color);
        }
        EXPECT_EQ(use.picture->Indices(), shapes.Indices());
    }
    EXPECT_EQ(recordings, 1);
}

TEST_F(RecordedPictureTest, IsRecordedAgainWhenItsSizeOnScreenTurnOrKeyChanges) {
    struct Change {
        std::string what;
        std::function<void()> apply;
        int key = 0;
    };
    // The changes add up and are not undone: the flip keeps the scale of 1.5 and only turns the
    // sign of x. The key stays 0 until the last entry makes it 1, so recordings goes from 1 to 6.
    const std::vector<Change> changes = {
        {"a zoom", [&] { camera->orthographicSize *= 1.25f; }},
        {"the object's scale", [&] { object->SetLocalScale({1.5f, 1.5f, 1}); }},
        {"a flip", [&] { object->SetLocalScale({-1.5f, 1.5f, 1}); }},
        {"a turn", [&] { object->SetLocalEulerAngles({0, 0, 20}); }},
        {"the key", [] {}, 1},
    };
    std::shared_ptr<const DrawList> last = Frame().Pictures().at(0).picture;
    int expected = 1;
    int key = 0;
    for (const Change& change : changes) {
        change.apply();
        key += change.key;
        const DrawList frame = Frame(key);
        ++expected;
        EXPECT_EQ(recordings, expected) << change.what;
        EXPECT_NE(frame.Pictures().at(0).picture, last) << change.what << ": a new picture, so a backend drops its old copy";
        last = frame.Pictures().at(0).picture;
        // A second frame with nothing changed must give back the same picture and leave the count
        // alone.
        EXPECT_EQ(Frame(key).Pictures().at(0).picture, last) << "then kept, after " << change.what;
        EXPECT_EQ(recordings, expected);
    }
}

}  // namespace
}  // namespace rg::platform
