import QtQuick 2.15
import ".."

// Expect: Binding loop detected for property "width"
ZrTestCase {
    id: testCase

    function test_clean() {
        verify(createTemporaryObject(clean, testCase))
    }

    function test_warns() {
        verify(createTemporaryObject(broken, testCase))
    }

    Component {
        id: clean

        Item { width: 10 }
    }

    Component {
        id: broken

        Item {
            width: height + 1
            height: width + 1
        }
    }
}
