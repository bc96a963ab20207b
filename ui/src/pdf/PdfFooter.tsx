// The footer on every page: the product and the title at the left, the page
// number of the total at the right. It is drawn by the page's layout, around
// the content that flows onto each page, in the page's bottom padding.
import { Text, View } from '@react-pdf/renderer';
import { footerTitleText, pageNumberText } from './reportTexts';
import { pdfStyles } from './pdfStyles';

interface PdfFooterProps {
  manuscriptTitle: string;
  pageNumber: number;
  totalPages: number;
}

export function PdfFooter({ manuscriptTitle, pageNumber, totalPages }: PdfFooterProps) {
  return (
    <View style={pdfStyles.footer}>
      <Text style={pdfStyles.footerText}>{footerTitleText(manuscriptTitle)}</Text>
      <Text style={pdfStyles.footerText}>{pageNumberText(pageNumber, totalPages)}</Text>
    </View>
  );
}
