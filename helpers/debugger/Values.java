// The variables of a stopped frame as protocol rows: each value's kind and raw text, with the items of arrays,
// lists and maps and the fields of the pupil's own objects as rows under it. The editor writes the texts
// ("{4, 5, 6}", "\"text\"") from these, so that what a row says is decided in one place.
package tolvik.debugger;

import com.sun.jdi.AbsentInformationException;
import com.sun.jdi.ArrayReference;
import com.sun.jdi.CharValue;
import com.sun.jdi.ClassType;
import com.sun.jdi.Field;
import com.sun.jdi.LocalVariable;
import com.sun.jdi.ObjectReference;
import com.sun.jdi.PrimitiveValue;
import com.sun.jdi.ReferenceType;
import com.sun.jdi.StackFrame;
import com.sun.jdi.StringReference;
import com.sun.jdi.Value;
import java.util.List;

import tolvik.framing.Records;

final class Values {
    /** Items shown of an array, a list or a map; the editor writes "…" after them. */
    static final int ITEMS_SHOWN = 100;
    /** Rows nested deeper than this are not sent: a tree of objects can be endless (a linked list, a cycle). */
    private static final int MAX_DEPTH = 3;
    /** Characters of a string sent; a longer one is cut. */
    private static final int STRING_CHARS = 1000;

    private static final String[] JDK_PACKAGES = {"java.", "javax.", "jdk.", "sun.", "com.sun."};
    private static final String[] BOXES = {"java.lang.Integer", "java.lang.Long", "java.lang.Short",
        "java.lang.Byte", "java.lang.Double", "java.lang.Float", "java.lang.Boolean"};

    private final Records.Writer message;
    private int nextId = 1;

    Values(Records.Writer message) {
        this.message = message;
    }

    /** The JDK's own classes: stepped over, never opened, never the pupil's line. */
    static boolean isJdkClass(String name) {
        for (String prefix : JDK_PACKAGES) {
            if (name.startsWith(prefix))
                return true;
        }
        return false;
    }

    static String[] jdkClassPatterns() {
        String[] patterns = new String[JDK_PACKAGES.length];
        for (int i = 0; i < JDK_PACKAGES.length; i++)
            patterns[i] = JDK_PACKAGES[i] + "*";
        return patterns;
    }

    /** The rows of one frame: its locals, then the fields of `this`, then the static fields of its class. */
    void addFrame(StackFrame frame) {
        try {
            for (LocalVariable local : frame.visibleVariables())
                add(0, "local", local.name(), frame.getValue(local), 0);
        } catch (AbsentInformationException e) {
            // Compiled without -g: no locals to show; the fields still are.
        }
        ObjectReference self = frame.thisObject();
        if (self != null) {
            for (Field field : self.referenceType().allFields()) {
                if (!field.isStatic() && !field.isSynthetic())
                    add(0, "this", field.name(), self.getValue(field), 0);
            }
        }
        ReferenceType type = frame.location().declaringType();
        for (Field field : type.fields()) {
            if (field.isStatic() && !field.isSynthetic())
                add(0, "static", field.name(), type.getValue(field), 0);
        }
    }

    private int add(int parent, String scope, String name, Value value, int depth) {
        int id = nextId++;
        if (value == null) {
            row(id, parent, scope, "null", 0, name, "");
        } else if (value instanceof StringReference) {
            String text = ((StringReference) value).value();
            row(id, parent, scope, "string", 0, name,
                text.length() > STRING_CHARS ? text.substring(0, STRING_CHARS) : text);
        } else if (value instanceof CharValue) {
            row(id, parent, scope, "char", 0, name, String.valueOf(((CharValue) value).value()));
        } else if (value instanceof PrimitiveValue) {
            row(id, parent, scope, "primitive", 0, name, value.toString());
        } else if (value instanceof ArrayReference) {
            ArrayReference array = (ArrayReference) value;
            int length = array.length();
            row(id, parent, scope, "array", length, name, shortTypeName(array.referenceType().name()));
            if (depth < MAX_DEPTH && length > 0) {
                List<Value> items = array.getValues(0, Math.min(length, ITEMS_SHOWN));
                for (int i = 0; i < items.size(); i++)
                    add(id, "item", "[" + i + "]", items.get(i), depth + 1);
            }
        } else {
            addObject(id, parent, scope, name, (ObjectReference) value, depth);
        }
        return id;
    }

    private void addObject(int id, int parent, String scope, String name, ObjectReference object, int depth) {
        ReferenceType type = object.referenceType();
        String typeName = type.name();
        for (String box : BOXES) {
            if (typeName.equals(box)) {
                row(id, parent, scope, "primitive", 0, name, String.valueOf(field(object, "value")));
                return;
            }
        }
        if (typeName.equals("java.lang.Character")) {
            Value c = field(object, "value");
            row(id, parent, scope, "char", 0, name, c instanceof CharValue ? String.valueOf(((CharValue) c).value()) : "");
            return;
        }
        if (typeName.equals("java.util.ArrayList")) {
            Value data = field(object, "elementData");
            Value size = field(object, "size");
            int count = size instanceof PrimitiveValue ? ((PrimitiveValue) size).intValue() : 0;
            row(id, parent, scope, "list", count, name, "ArrayList");
            if (depth < MAX_DEPTH && data instanceof ArrayReference && count > 0) {
                List<Value> items = ((ArrayReference) data).getValues(0, Math.min(count, ITEMS_SHOWN));
                for (int i = 0; i < items.size(); i++)
                    add(id, "item", "[" + i + "]", items.get(i), depth + 1);
            }
            return;
        }
        if (typeName.equals("java.util.HashMap") || typeName.equals("java.util.LinkedHashMap")) {
            addMap(id, parent, scope, name, object, depth);
            return;
        }
        boolean own = !isJdkClass(typeName);
        row(id, parent, scope, own ? "object" : "other", 0, name, shortTypeName(typeName));
        if (own && depth < MAX_DEPTH && type instanceof ClassType) {
            for (Field f : type.allFields()) {
                if (!f.isStatic() && !f.isSynthetic())
                    add(id, "field", f.name(), object.getValue(f), depth + 1);
            }
        }
    }

    /** A HashMap's entries, read from its table of nodes: each entry a row named by its key's text. */
    private void addMap(int id, int parent, String scope, String name, ObjectReference map, int depth) {
        Value size = field(map, "size");
        int count = size instanceof PrimitiveValue ? ((PrimitiveValue) size).intValue() : 0;
        row(id, parent, scope, "map", count, name, shortTypeName(map.referenceType().name()));
        if (depth >= MAX_DEPTH)
            return;
        Value table = field(map, "table");
        if (!(table instanceof ArrayReference))
            return;
        int shown = 0;
        for (Value bucket : ((ArrayReference) table).getValues()) {
            for (Value node = bucket; node instanceof ObjectReference && shown < ITEMS_SHOWN;
                 node = field((ObjectReference) node, "next")) {
                ObjectReference entry = (ObjectReference) node;
                add(id, "entry", keyText(field(entry, "key")), field(entry, "value"), depth + 1);
                shown++;
            }
        }
    }

    /** A map key as the editor writes values: strings in double quotes, chars in single ones. */
    private static String keyText(Value key) {
        if (key == null)
            return "null";
        if (key instanceof StringReference)
            return "\"" + ((StringReference) key).value() + "\"";
        if (key instanceof ObjectReference) {
            Value inner = field((ObjectReference) key, "value");
            if (inner instanceof CharValue)
                return "'" + ((CharValue) inner).value() + "'";
            if (inner instanceof PrimitiveValue)
                return inner.toString();
            return shortTypeName(((ObjectReference) key).referenceType().name());
        }
        return key.toString();
    }

    private static Value field(ObjectReference object, String name) {
        Field f = object.referenceType().fieldByName(name);
        return f == null ? null : object.getValue(f);
    }

    static String shortTypeName(String name) {
        int dot = name.lastIndexOf('.');
        return dot < 0 ? name : name.substring(dot + 1);
    }

    private void row(int id, int parent, String scope, String kind, int count, String name, String raw) {
        message.blob("var", name, Integer.toString(id), Integer.toString(parent), scope, kind, Integer.toString(count));
        message.blob("value", raw);
    }
}
