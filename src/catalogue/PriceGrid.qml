import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Traminor as T

// The prices of one article per price list: the grid's first row is its heading (bold
// on the tint), each further row a price list's name and its price as money,
// right-aligned.
Rectangle {
    id: prices
    required property T.StringGrid grid
    readonly property T.Style style: T.Style {}

    objectName: "priceGrid"
    color: style.surface
    radius: style.radius
    border.color: style.tintBorder
    implicitHeight: rows.height + 2

    // A positioner, not a layout: the layouts do not take rows that come and go under
    // them mid-arrangement.
    Column {
        id: rows
        x: 1
        y: 1
        width: parent.width - 2
        Repeater {
            model: prices.grid.rowCount
            Rectangle {
                id: priceRow
                required property int index
                readonly property bool heading: index === 0
                // Re-read when the grid's cells change: rowCount is notified with them.
                readonly property string listName: { prices.grid.rowCount; return prices.grid.cell(index, 0) }
                readonly property string price: { prices.grid.rowCount; return prices.grid.cell(index, 1) }
                objectName: "priceRow" + index
                color: heading ? prices.style.tint : index % 2 === 1 ? prices.style.surface : prices.style.page
                radius: heading ? prices.style.radius : 0
                width: rows.width
                height: 44
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    Label {
                        text: priceRow.listName
                        color: priceRow.heading ? prices.style.secondaryText : prices.style.text
                        font.pixelSize: priceRow.heading ? 13 : 16
                        font.bold: priceRow.heading
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Label {
                        text: priceRow.heading ? priceRow.price : prices.style.money(priceRow.price)
                        color: priceRow.heading ? prices.style.secondaryText : prices.style.text
                        font.pixelSize: priceRow.heading ? 13 : 16
                        font.bold: priceRow.heading
                        horizontalAlignment: Text.AlignRight
                    }
                }
            }
        }
    }
}
