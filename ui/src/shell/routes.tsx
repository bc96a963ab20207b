// The single table from paths to screens of the signed-in interface.
import { Navigate, Route, Routes } from 'react-router';
import { AnalysisPage } from '../screens/Analysis/AnalysisPage';
import { CharactersPage } from '../screens/Characters/CharactersPage';
import { LibraryPage } from '../screens/Library/LibraryPage';
import { ManuscriptPage } from '../screens/Manuscript/ManuscriptPage';
import { SettingsPage } from '../screens/Settings/SettingsPage';
import { AppLayout } from './AppLayout';

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<Navigate to="/library" replace />} />
      <Route element={<AppLayout />}>
        <Route path="/library" element={<LibraryPage />} />
        <Route path="/manuscript/:id" element={<ManuscriptPage />} />
        <Route path="/manuscript/:id/characters" element={<CharactersPage />} />
        <Route path="/manuscript/:id/analysis" element={<AnalysisPage />} />
        <Route path="/settings" element={<SettingsPage />} />
      </Route>
    </Routes>
  );
}
