import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Traminor as T

// The bottle book: wines with their stock in the list, the chosen wine's details, its
// analysis values as a block of figures, and its prices per price list.
T.CataloguePage {
    id: page
    required property T.TFlaschenbuch screen

    catalogue: screen
    panel: screen.MultiView1
    list: screen.sgflw
    heading: screen.caption
    subtitle: screen.lartnr.text
    fixedPitch: true
    iconName: "flaschenbuch"
    emptyText: "Noch keine Weine – Daten übertragen"
    chooseText: "Einen Wein aus der Liste wählen"
    listText: "Weine"
    onItemClicked: tag => screen.sgflwItemClick(tag)

    RowLayout {
        spacing: 16
        Layout.fillWidth: true
        T.DetailValue {
            objectName: "lartnr"
            caption: page.screen.captions[0].text
            field: page.screen.lartnr
            Layout.preferredWidth: 1
        }
        T.DetailValue {
            objectName: "lflgr"
            caption: page.screen.captions[1].text
            field: page.screen.lflgr
            Layout.preferredWidth: 1
        }
    }
    T.DetailValue {
        objectName: "lbez"
        caption: page.screen.captions[2].text
        field: page.screen.lbez
        emphasis: true
    }
    // The analysis values.
    Rectangle {
        objectName: "analysis"
        color: page.style.tint
        radius: page.style.radius
        border.color: page.style.tintBorder
        implicitHeight: analysis.implicitHeight + 24
        Layout.fillWidth: true
        GridLayout {
            id: analysis
            anchors.fill: parent
            anchors.margins: 12
            columns: 2
            columnSpacing: 16
            rowSpacing: 10
            T.DetailValue {
                objectName: "lrechbez"
                caption: page.screen.captions[3].text
                field: page.screen.lrechbez
                Layout.preferredWidth: 1
            }
            T.DetailValue {
                objectName: "Label6"
                caption: page.screen.captions[4].text
                field: page.screen.Label6
                Layout.preferredWidth: 1
            }
            T.DetailValue {
                objectName: "Label4"
                caption: page.screen.captions[5].text
                field: page.screen.Label4
                Layout.preferredWidth: 1
            }
            T.DetailValue {
                objectName: "Label8"
                caption: page.screen.captions[6].text
                field: page.screen.Label8
                Layout.preferredWidth: 1
            }
        }
    }
    T.DetailValue {
        objectName: "lppfl"
        caption: page.screen.captions[7].text
        field: page.screen.lppfl
        money: true
    }
}
