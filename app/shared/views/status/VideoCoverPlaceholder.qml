import QtQuick

// The cover of a video that has no picture.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: "#8598AE" }
        GradientStop { position: 1; color: "#52677E" }
    }

    Icon {
        anchors { left: parent.left; bottom: parent.bottom; margins: 10 }
        name: "movie"
        color: "#B3FFFFFF"
    }
}
