// "Visualizador de Imagem": the picture of the product in Tag.
#pragma once

#include "frame/forms/FormPadrao.h"

class QLabel;

class TFormRegEstoque_Imagem : public TFormPadrao
{
    Q_OBJECT
public:
    explicit TFormRegEstoque_Imagem(QWidget *parent = nullptr);
    // Loads the picture of the product in Tag; false when it has none.
    bool Carrega();
    QLabel *imgItem() const { return imagem_; }

protected:
    void FormShow() override;

private:
    QLabel *imagem_;
};
