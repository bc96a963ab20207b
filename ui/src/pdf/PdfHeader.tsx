// The header on the first page: the report's name and type, the manuscript's
// title and its meta line.
import { Text, View } from '@react-pdf/renderer';
import { pdfStyles } from './pdfStyles';
import { unspacedHangul } from './unspacedHangul';

export function PdfHeader({ appLine, title, metaLine }: { appLine: string; title: string; metaLine: string }) {
  return (
    <View style={pdfStyles.header}>
      <Text style={pdfStyles.headerAppLabel}>{unspacedHangul(appLine)}</Text>
      <Text style={pdfStyles.headerTitle}>{title}</Text>
      <Text style={pdfStyles.headerMeta}>{metaLine}</Text>
    </View>
  );
}
