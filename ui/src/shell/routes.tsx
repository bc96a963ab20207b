// The single table from paths to screens of the signed-in interface.
import { Navigate, Route, Routes } from 'react-router';
import { AppLayout } from './AppLayout';
import { LibraryPlaceholder, ScreenPlaceholder } from './ScreenPlaceholder';

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<Navigate to="/library" replace />} />
      <Route element={<AppLayout />}>
        <Route path="/library" element={<LibraryPlaceholder />} />
        <Route path="/manuscript/:id" element={<ScreenPlaceholder title="Manuscript" />} />
        <Route path="/manuscript/:id/characters" element={<ScreenPlaceholder title="Characters" />} />
        <Route path="/manuscript/:id/analysis" element={<ScreenPlaceholder title="Analysis" />} />
        <Route path="/settings" element={<ScreenPlaceholder title="Settings" />} />
      </Route>
    </Routes>
  );
}
