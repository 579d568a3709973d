import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Traminor as T

// One value of the catalogue details: its caption above it, the value in the size the
// settings ask for; money as money, the description larger and bold.
ColumnLayout {
    id: detail
    required property T.Label field
    property string caption
    property bool money: false
    property bool emphasis: false
    readonly property T.Style style: T.Style {}

    spacing: 1
    Layout.fillWidth: true
    T.Caption {
        text: detail.caption
        Layout.fillWidth: true
    }
    Label {
        objectName: "value"
        text: detail.money ? detail.style.money(detail.field.text) : detail.field.text
        color: detail.style.text
        font.pointSize: (detail.field.fontSize > 0 ? detail.field.fontSize : 12) + (detail.emphasis ? 4 : 0)
        font.bold: detail.emphasis
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
