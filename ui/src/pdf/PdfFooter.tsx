// The footer repeated on every page: the product and the title at the left,
// the page number of the total at the right.
import { Text, View } from '@react-pdf/renderer';
import { footerTitleText, pageNumberText } from './reportTexts';
import { pdfStyles } from './pdfStyles';

interface PageNumbers {
  pageNumber: number;
  totalPages: number;
}

// The page number is laid out again on each page. A text made by its own
// render function would be laid out with its line height, already turned into
// points, taken once more as a multiple of its size, and dropped as too tall;
// a new text made on each page is laid out once. (The PDF layer hands every
// render function the page total, though its types name it for texts only.)
export function PdfFooter({ manuscriptTitle }: { manuscriptTitle: string }) {
  return (
    <View style={pdfStyles.footer} fixed>
      <Text style={pdfStyles.footerText}>{footerTitleText(manuscriptTitle)}</Text>
      <View
        render={(props) => {
          const { pageNumber, totalPages } = props as unknown as PageNumbers;
          return <Text style={pdfStyles.footerText}>{pageNumberText(pageNumber, totalPages)}</Text>;
        }}
      />
    </View>
  );
}
